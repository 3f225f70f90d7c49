#pragma once
// Pictures of the assistant's windows as they are drawn on the screen.

#include <string>
#include <vector>

class Window;

namespace demo {

// Saves the part of the screen that shows the windows, with the frames and
// title bars that the window manager gives them, as one PNG file. Throws
// std::runtime_error when the screen can't be read or the file written.
void SaveWindowPicture(const std::vector<const Window*>& windows, const std::string& path);

} // namespace demo
