/*
 * Ties the module's window classes to the text names they are opened by, in one unmangled function
 * that fills the caller's registry.
 */
#include "module/main_window/module_entry.h"

#include "module/detail_dialogs/w_vomrak_cljg.h"
#include "module/detail_dialogs/w_vomrak_xxlr.h"
#include "module/evaluation_windows/w_hlzlpj.h"
#include "module/evaluation_windows/w_hlzlpj_fp.h"
#include "module/evaluation_windows/w_hlzlpj_hlzljccx.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/window_registry.h"

extern "C" void kestrova_register_windows(rt::WindowRegistry& registry) {
  registry.Register<kestrova::w_vomrak>("w_vomrak");
  registry.Register<kestrova::w_vomrak_xxlr>("w_vomrak_xxlr");
  registry.Register<kestrova::w_vomrak_cljg>("w_vomrak_cljg");
  registry.Register<kestrova::w_hlzlpj_fp>("w_hlzlpj_fp");
  registry.Register<kestrova::w_hlzlpj_hlzljccx>("w_hlzlpj_hlzljccx");
  // OnItemClicked passes this exact string to rt::OpenWithParm for a stored 502 record, so both
  // must change together; the compiler cannot catch a mismatch.
  registry.Register<kestrova::w_hlzlpj>("w_hlzlpj");
}
