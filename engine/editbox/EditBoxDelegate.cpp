#include "engine/editbox/EditBoxDelegate.h"

namespace eng {

void EditBoxDelegate::editBoxEditingDidBegin(EditBox*) {}

void EditBoxDelegate::editBoxEditingDidEnd(EditBox*) {}

void EditBoxDelegate::editBoxTextChanged(EditBox*, const std::string&) {}

} // namespace eng
