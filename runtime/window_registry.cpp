/*
 * Maps lower-case class names to factories. Each method that takes a name lowers it first, so a
 * class registered as W_Main is found as w_main.
 */
#include "runtime/window_registry.h"

#include "runtime/names.h"
#include "runtime/window.h"

namespace rt {

void WindowRegistry::Register(std::string_view class_name, Factory factory) {
  factories_[LowerName(class_name)] = std::move(factory);
}

bool WindowRegistry::Unregister(std::string_view class_name) {
  return factories_.erase(LowerName(class_name)) > 0;
}

bool WindowRegistry::Has(std::string_view class_name) const {
  return factories_.count(LowerName(class_name)) > 0;
}

std::vector<std::string> WindowRegistry::ClassNames() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

std::unique_ptr<Window> WindowRegistry::Instantiate(std::string_view class_name) const {
  auto found = factories_.find(LowerName(class_name));
  if (found == factories_.end()) return nullptr;
  // The factory runs on each call, so the caller owns a separate instance every time.
  return found->second();
}

}  // namespace rt
