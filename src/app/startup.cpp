#include "app/startup.h"

#include "display/main_form.h"
#include "display/texts.h"
#include "forms/application.h"

namespace app {

int RunProgram() {
  forms::TApplication application;
  application.Initialize();
  application.SetTitle(display::kAppTitle);
  application.CreateForm(display::frmMain);
  application.Run();
  return 0;
}

}  // namespace app
