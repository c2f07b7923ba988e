#include "runtime/frontend.h"

namespace rt {

int ButtonCount(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return 1;
    case Buttons::OkCancel:
    case Buttons::YesNo:
    case Buttons::RetryCancel:
      return 2;
    case Buttons::YesNoCancel:
    case Buttons::AbortRetryIgnore:
      return 3;
  }
  return 1;
}

}  // namespace rt
