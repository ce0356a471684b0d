/*
 * Builds the countdown editor from the shared editor body and its kind row.
 */
#include "editors/TTimeForm.h"

TTimeForm::TTimeForm(const EditorContext &context, QWidget *parent) : TEditorForm(kTimeEditor, context, parent) {}
