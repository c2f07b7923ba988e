// The pick list of a code look-up: the SELECT that lists the candidates of
// a look-up key and how the host's pick list w_select shows and answers
// them.
//
// A look-up key is the upper-case name of the column being filled. Most
// keys list the common codes of the category named like the key (gydmb:
// input code srm, name dmmc); the department determinations KSDX and CLDX
// share the category QXXZ; some categories depend on a parent value of the
// form. The department name KSMC lists the departments of ksdmb and the
// inspection name JCMC the inspection templates. Every text of the
// statement (the typed code, a form value, the user's department) goes in
// as a string literal with its quotes doubled, so that nothing typed can
// change what the statement does; the typed code is a prefix pattern, its
// "%" and "_" keeping their pattern meaning ("%" lists everything).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

// What a look-up's statement depends on besides its key and typed code.
struct PickListScope {
  // SYYYFL: the parent category (a prefix of bz); SJFL: the form's type
  // word (bz equals it); JCMC: the template category (jcfl equals it; an
  // empty one matches no template). Unused for the other keys.
  std::string parent;
  // KSMC: the user's department when the list is limited to the
  // departments in the user's scope; nullopt lists every department.
  std::optional<std::string> department;
  // Codes most used first (a counting look-up); otherwise in their
  // configured order (pxxh, srm). KSMC and JCMC keep their own order.
  bool by_use = false;
};

// The request a look-up hands to w_select.
struct PickList {
  std::string sql;
  std::string displayfields;  // widths of the shown columns
  std::string title;          // captions of the columns
  int16_t returnfield = 2;    // the column answered, from 1
};

// The pick list of look-up key `key` for the typed code `typed`, headed by
// the column's header text `header`. KSMC answers the department code
// (column 3, not shown), so that the department is known by its code and
// not looked up again by its name; JCMC answers the template number.
PickList BuildPickList(std::string_view key, std::string_view typed, std::string_view header,
                       const PickListScope& scope);

// The gydmb category whose codes the list of `key` offers: QXXZ for KSDX
// and CLDX, the key in upper case for the other code keys; nullopt for
// KSMC and JCMC, whose lists come from other tables. Keys are matched
// exactly, so a lower-case "ksmc" is a code key of category KSMC.
std::optional<std::string> CodeCategory(std::string_view key);

// `text` as a string literal of the statement: in single quotes, each
// single quote inside doubled.
std::string SqlLiteral(std::string_view text);

}  // namespace kestrova
