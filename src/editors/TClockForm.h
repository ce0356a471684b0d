/*
 * Declares the alarm editor, a TEditorForm bound to the alarm kind row.
 */
#pragma once

// The alarm editor ("闹钟").

#include "editors/TEditorForm.h"

class TClockForm final : public TEditorForm {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TClockForm)

public:
    TClockForm(const EditorContext &context, QWidget *parent);
};
