#include "app/startup.h"

#include "dialog/settings_form.h"
#include "display/main_form.h"
#include "display/texts.h"
#include "fontcombo/font_catalogue_win.h"
#include "forms/application.h"

namespace app {
namespace {

// The font catalogue lives for the whole process: built before any window,
// released after the last one is gone.
class FontCatalogueScope {
 public:
  FontCatalogueScope() { fontcombo::BuildFontCatalogue(); }
  ~FontCatalogueScope() { fontcombo::ReleaseFontCatalogue(); }
  FontCatalogueScope(const FontCatalogueScope&) = delete;
  FontCatalogueScope& operator=(const FontCatalogueScope&) = delete;
};

}  // namespace

int RunProgram() {
  FontCatalogueScope catalogue;
  forms::TApplication application;
  application.Initialize();
  application.SetTitle(display::kAppTitle);
  application.CreateForm(display::frmMain);
  application.CreateForm(dialog::frmSet);
  display::frmMain->ShowSettingsDialog = dialog::ShowSettings;
  application.Run();
  return 0;
}

}  // namespace app
