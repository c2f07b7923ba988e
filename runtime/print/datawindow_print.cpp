// DataWindowBase::Print: the DataWindow engine's print, written into the
// print folder.
#include <ctime>
#include <iostream>

#include "runtime/datawindow/datawindow_base.h"
#include "runtime/environment.h"
#include "runtime/frontend.h"
#include "runtime/print/datawindow_printer.h"
#include "runtime/print/print_file.h"
#include "runtime/print/print_setup.h"

namespace rt {
namespace {

// The name of a print's file: the DataWindow object's name (letters, digits
// and "_" only, so that the name stays inside the print folder) and the
// time of the print.
std::string PrintFileStem(const std::string& data_object) {
  std::string stem;
  for (char c : data_object) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    stem += plain ? c : '_';
  }
  if (stem.empty()) stem = "datawindow";
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char moment[32];
  std::strftime(moment, sizeof moment, "-%Y%m%d-%H%M%S", &local);
  return stem + moment;
}

// Tells the person that a print was not written.
void ReportPrintFailure(const std::string& data_object, const std::string& cause) {
  std::string text = "打印不成功：" + cause;
  if (Environment* environment = Environment::Current()) {
    environment->frontend().MessageBox(
        MessageBoxRequest{"打印", text, Icon::StopSign, Buttons::Ok, 1});
    return;
  }
  std::cerr << "数据窗口 " << data_object << "：" << text << "\n";
}

}  // namespace

int DataWindowBase::Print() {
  if (!HasDefinition() || RowCount() == 0) return -1;
  print::Pagination before = pages_;
  std::string error;
  std::optional<std::string> document;
  try {
    document = print::DataWindowPrinter(*this).Render(pages_, &error);
  } catch (...) {
    pages_ = std::move(before);
    throw;
  }
  std::optional<std::string> path;
  if (document) {
    path =
        print::WriteNewFile(PrintFolder(), PrintFileStem(DataObject()), "pdf", *document, &error);
  }
  if (!path) {
    pages_ = std::move(before);
    ReportPrintFailure(DataObject(), error);
    return -1;
  }
  printed_file_ = *path;
  if (Environment* environment = Environment::Current()) environment->frontend().Printed(*path);
  return 1;
}

}  // namespace rt
