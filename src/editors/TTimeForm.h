#pragma once

// The countdown editor ("计时"): only "单次" and "每天", and after a save
// its list shows the active countdowns.

#include "editors/TEditorForm.h"

class TTimeForm final : public TEditorForm {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTimeForm)

public:
    TTimeForm(const EditorContext &context, QWidget *parent);
};
