/*
 * Builds the alarm editor from the shared editor body and its kind row.
 */
#include "editors/TClockForm.h"

TClockForm::TClockForm(const EditorContext &context, QWidget *parent) : TEditorForm(kClockEditor, context, parent) {}
