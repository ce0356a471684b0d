#pragma once

// The run-program editor ("程序"): a program path and a run mode instead
// of the memo and the sound.

#include "editors/TEditorForm.h"

class TExeForm final : public TEditorForm {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TExeForm)

public:
    TExeForm(const EditorContext &context, QWidget *parent);
};
