#include "module/evaluation_records/item_points.h"

namespace kestrova::evaluation {

namespace {

// A caption as one line: the breaks of a caption set over two lines
// ("危重病人\r\n管理") dropped.
std::string OneLine(std::string_view text) {
  std::string line;
  for (char c : text) {
    if (c != '\r' && c != '\n') line += c;
  }
  return line;
}

// The points of a caption such as "20分"; nullopt for any other text.
std::optional<rt::Decimal> CaptionNumber(std::string_view caption) {
  constexpr std::string_view kUnit = "分";
  if (!caption.ends_with(kUnit)) return std::nullopt;
  return rt::Decimal::Parse(caption.substr(0, caption.size() - kUnit.size()));
}

}  // namespace

std::optional<ItemPoints> CaptionedPoints(const rt::DataWindowBase& form, char letter) {
  const std::string g(1, letter);
  const std::optional<rt::Decimal> points = CaptionNumber(form.Describe("t_fz_" + g + ".text"));
  if (!points || *points <= rt::Decimal(0)) return std::nullopt;
  return ItemPoints{OneLine(form.Describe("t_xm_" + g + ".text")), *points};
}

std::optional<ItemPoints> TemplatePoints(const rt::Value& pjxm, const rt::Value& bzf,
                                         std::string_view fallback) {
  if (bzf.IsNull()) return std::nullopt;
  const std::optional<rt::Decimal> points = bzf.ToDecimal();
  if (!points || *points <= rt::Decimal(0)) return std::nullopt;
  std::string name = pjxm.IsNull() ? std::string() : OneLine(pjxm.AsString());
  if (name.empty()) name = std::string(fallback);
  return ItemPoints{name, *points};
}

std::string TooLargeDeduction(const ItemPoints& item, std::string_view tail) {
  return "【" + item.name + "】扣分值不能超过项目分" + item.points.ToString() + "分，" +
         std::string(tail);
}

}  // namespace kestrova::evaluation
