/*
 * Keeps picture and tip together in the inherited tag and splits them on demand at the first "&";
 * the shown caption falls back from the button's own text to a table keyed by picture file name.
 */
#include "module/host/u_ownbtn.h"

#include <array>
#include <string_view>
#include <utility>

#include "runtime/names.h"

namespace host {

namespace {

// The host's captions of its button pictures, for buttons without a text.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kPictureCaptions = {{
    {"new.ico", "新建"},
    {"find.ico", "查找"},
    {"print.ico", "打印"},
    {"exit.ico", "退出"},
    {"save.ico", "保存"},
    {"recycle.ico", "删除"},
    {"ok.ico", "确定"},
}};

}  // namespace

u_ownbtn::u_ownbtn() {
  SetClassName("u_ownbtn");
  y = 12;
  width = 329;
  height = 92;
}

void u_ownbtn::Lay(std::string caption, std::string picture_and_tip, int32_t left, int32_t top,
                   int32_t tab_order) {
  text = std::move(caption);
  tag = std::move(picture_and_tip);
  x = left;
  y = top;
  taborder = tab_order;
}

// Without "&", find gives npos and substr returns the whole tag.
std::string u_ownbtn::PictureName() const { return tag.substr(0, tag.find('&')); }

std::string u_ownbtn::ToolTip() const {
  size_t split = tag.find('&');
  return split == std::string::npos ? "" : tag.substr(split + 1);
}

std::string u_ownbtn::ShownText() const {
  if (!text.empty()) return text;
  std::string picture = PictureName();
  // Either slash ends the folder part: "pic\ico\save.ico" leaves "save.ico", which gives "保存".
  size_t slash = picture.find_last_of("\\/");
  // The view points into `picture`, which must outlive the loop.
  std::string_view file =
      slash == std::string::npos ? std::string_view(picture) : std::string_view(picture).substr(slash + 1);
  for (const auto& [name, caption] : kPictureCaptions) {
    if (rt::SameName(name, file)) return std::string(caption);
  }
  return "";
}

}  // namespace host
