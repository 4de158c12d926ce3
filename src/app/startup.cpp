#include "app/startup.h"

#include "dialog/settings_form.h"
#include "display/main_form.h"
#include "display/ui_language.h"
#include "fontcombo/font_catalogue_win.h"
#include "forms/application.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace app {
namespace {

// The font catalogue lives for the whole process once built; it is
// released after the last window is gone.
class FontCatalogueScope {
 public:
  FontCatalogueScope() = default;
  ~FontCatalogueScope() { fontcombo::ReleaseFontCatalogue(); }
  FontCatalogueScope(const FontCatalogueScope&) = delete;
  FontCatalogueScope& operator=(const FontCatalogueScope&) = delete;
  void Build() { fontcombo::BuildFontCatalogue(); }
};

}  // namespace

int RunProgram() {
  forms::SetTextLanguage(display::ProgramLanguage());
  FontCatalogueScope catalogue;
  forms::TApplication application;
  application.Initialize();
  application.SetTitle(forms::LoadText(IDS_APP_TITLE));
  application.SetFallbackErrorTexts(forms::LoadText(IDS_OUT_OF_MEMORY), forms::LoadText(IDS_UNKNOWN_ERROR));
  application.CreateForm(display::frmMain);
  // Only what the tray icon needs comes before it: the catalogue of fonts
  // (slow: every face of the system) is built once the icon is docked, and
  // before the settings dialog, which lists it, can first be opened.
  catalogue.Build();
  application.CreateForm(dialog::frmSet);
  display::frmMain->ShowSettingsDialog = dialog::ShowSettings;
  application.Run();
  return 0;
}

}  // namespace app
