#pragma once

// The shutdown editor ("关机"): neither memo nor sound, so a shorter window.

#include "editors/TEditorForm.h"

class TOffForm final : public TEditorForm {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TOffForm)

public:
    TOffForm(const EditorContext &context, QWidget *parent);
};
