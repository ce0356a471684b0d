#pragma once

// The schedule reminder editor ("日程"): it refuses a one-time task at an
// earlier time of day on any date, and previews its sound on a player of its own.

#include "editors/TEditorForm.h"

class TTodaysetForm final : public TEditorForm {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTodaysetForm)

public:
    TTodaysetForm(const EditorContext &context, QWidget *parent);
};
