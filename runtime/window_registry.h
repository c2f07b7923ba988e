// The registry of window classes.
//
// Windows open by class name. The module, when it is loaded, registers a
// factory for each of its window classes, and so does the host for its own;
// Open asks the registry for a new instance.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Window;

class WindowRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Window>()>;

  // Registers (or replaces) the factory of a class; names match without
  // regard to case.
  void Register(std::string_view class_name, Factory factory);
  // Registers the class T, made with its default constructor.
  template <class T>
  void Register(std::string_view class_name) {
    Register(class_name, [] { return std::unique_ptr<Window>(std::make_unique<T>()); });
  }
  // Removes a class; false when it was not registered.
  bool Unregister(std::string_view class_name);
  bool Has(std::string_view class_name) const;
  // The registered class names, lower case, in order.
  std::vector<std::string> ClassNames() const;
  // A new, not yet created instance of the class; nullptr when the class is
  // not registered.
  std::unique_ptr<Window> Instantiate(std::string_view class_name) const;

 private:
  std::map<std::string, Factory> factories_;  // lower-case names
};

}  // namespace rt
