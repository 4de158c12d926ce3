#include "app/startup.h"

#include "app/command_line.h"
#include "app/handover_message.h"
#include "app/program_instance.h"
#include "app/single_instance.h"
#include "app/ui_language.h"
#include "dialog/settings_form.h"
#include "display/main_form.h"
#include "draw/draw_form.h"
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

void CreateDisplayWindow(forms::TApplication& application) {
  application.CreateForm(display::frmMain, ProgramInstanceKey());
  if (!display::frmMain) return;
  display::frmMain->ReadHandover = ReceivedPhrase;
  // The pad and its recogniser are made at the pad's first opening: a run
  // that never draws spends neither the time nor the memory.
  display::frmMain->ShowDrawPad = [&application] {
    if (!draw::frmDraw) application.CreateForm(draw::frmDraw, *display::frmMain);
    if (draw::frmDraw) draw::frmDraw->ShowPad();
  };
}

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
  CreateDisplayWindow(application);
  if (!display::frmMain) return 0;
  // Words from the command line first: words a later copy hands over while
  // this one starts are queued, and shown after them.
  if (!phrase.empty()) display::frmMain->ShowPhrase(phrase);
  // Only what the tray icon needs comes before the message loop, so that a
  // copy started next is answered as soon as the icon is docked. The
  // catalogue of fonts (every face of the system) and the settings dialog,
  // which lists it, are made at the dialog's first opening: a program that
  // lives in the tray keeps neither until they are asked for, and its
  // display window moves without a hidden dialog in tow.
  display::frmMain->ShowSettingsDialog = [&application, &catalogue] {
    if (!dialog::frmSet) {
      catalogue.Build();
      application.CreateForm(dialog::frmSet);
    }
    dialog::ShowSettings();
  };
  application.Run();
  return 0;
}

}  // namespace app
