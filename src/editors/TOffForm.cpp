/*
 * Builds the shutdown editor from the shared editor body and its kind row.
 */
#include "editors/TOffForm.h"

TOffForm::TOffForm(const EditorContext &context, QWidget *parent) : TEditorForm(kOffEditor, context, parent) {}
