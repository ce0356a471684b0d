/*
 * Builds the run-program editor from the shared editor body and its kind row.
 */
#include "editors/TExeForm.h"

TExeForm::TExeForm(const EditorContext &context, QWidget *parent) : TEditorForm(kExeEditor, context, parent) {}
