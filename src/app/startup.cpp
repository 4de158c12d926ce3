#include "app/startup.h"

#include "app/command_line.h"
#include "app/handover_message.h"
#include "app/program_instance.h"
#include "app/single_instance.h"
#include "app/ui_language.h"
#include "dialog/settings_form.h"
#include "display/main_form.h"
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
  forms::SetTextLanguage(ProgramLanguage());
  const std::u16string phrase = CommandLinePhrase(GetCommandLineW());
  // Before any window, tray icon or font list: a second copy in this
  // folder only hands its words over and ends. One that cannot reach the
  // running copy in time runs on its own, beside it; it leaves the mutex as
  // it is (the folder stays marked while either copy runs).
  const InstanceLock instance(ProgramInstanceMutexName());
  if (instance.OtherCopyRunning() &&
      HandOverToRunningCopy(ProgramInstanceKey(), phrase, kHandoverWaitMilliseconds)) {
    return 0;
  }

  FontCatalogueScope catalogue;
  forms::TApplication application;
  application.Initialize();
  application.SetTitle(forms::LoadText(IDS_APP_TITLE));
  application.SetFallbackErrorTexts(forms::LoadText(IDS_OUT_OF_MEMORY), forms::LoadText(IDS_UNKNOWN_ERROR));
  application.CreateForm(display::frmMain, ProgramInstanceKey());
  if (display::frmMain) display::frmMain->ReadHandover = ReceivedPhrase;
  // Only what the tray icon needs comes before it: the catalogue of fonts
  // (slow: every face of the system) is built once the icon is docked, and
  // before the settings dialog, which lists it, can first be opened.
  catalogue.Build();
  application.CreateForm(dialog::frmSet);
  display::frmMain->ShowSettingsDialog = dialog::ShowSettings;
  // Words from the command line go on the display once everything is made.
  if (display::frmMain && !phrase.empty()) display::frmMain->ShowPhrase(phrase);
  application.Run();
  return 0;
}

}  // namespace app
