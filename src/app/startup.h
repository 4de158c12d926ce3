#pragma once

namespace app {

// Initialises the application, creates the display window and the settings
// dialog in this order, and runs the message loop.
int RunProgram();

}  // namespace app
