/*
 * Loads Qt's Chinese texts and installs them in the application; either step failing gives
 * nullptr, with the reason written to `why`, which is left untouched on success.
 */
#include "app/gui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app::gui {

namespace {

// The file of Qt's own texts in Chinese as written in China.
constexpr char kQtChinese[] = "qtbase_zh_CN";

}  // namespace

std::unique_ptr<QTranslator> LoadQtChinese(QString* why) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(kQtChinese, folder)) {
    *why = QString("%2 中没有 Qt 的中文翻译（%1.qm）；Qt 自己的对话框将显示英文").arg(kQtChinese, folder);
    return nullptr;
  }
  return translator;
}

std::unique_ptr<QTranslator> SpeakChinese(QString* why) {
  // Stays set even when nullptr is returned: dates and numbers then follow zh_CN while Qt's texts
  // are English.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  std::unique_ptr<QTranslator> translator = LoadQtChinese(why);
  if (translator != nullptr && !QCoreApplication::installTranslator(translator.get())) {
    *why = "Qt 的中文翻译不能装入；Qt 自己的对话框将显示英文";
    return nullptr;
  }
  return translator;
}

}  // namespace app::gui
