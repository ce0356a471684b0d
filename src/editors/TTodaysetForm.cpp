/*
 * Builds the schedule editor from the shared editor body and its kind row.
 */
#include "editors/TTodaysetForm.h"

TTodaysetForm::TTodaysetForm(const EditorContext &context, QWidget *parent) : TEditorForm(kTodaysetEditor, context, parent) {}
