#pragma once

class QWidget;

// Closes a window as a click on the close button of its frame does: through its frame in the main
// window when it has one, else as the window system asks a window of its own to close (a
// spontaneous close event, which a dialog turns into its reject()).
void CloseFromFrame(QWidget& window);
