#pragma once

namespace forms {
class TApplication;
}

namespace app {

// Initialises the application, creates the display window and the settings
// dialog in this order, and runs the message loop.
int RunProgram();

// The display window as the program makes it: found by a second copy from
// this folder by its class, and reading what such a copy hands over.
void CreateDisplayWindow(forms::TApplication& application);

}  // namespace app
