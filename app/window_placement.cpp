/*
 * Pure placement rules over integer rectangles and folder and filter strings. KeepOnScreen is the
 * shared clamp: KeepClientOnScreen applies it to a frame grown by the window margins, and
 * KeyboardPlace and ToolWindowPlace pass their results through it.
 */
#include "app/window_placement.h"

#include <algorithm>

#include "app/dialog_filter.h"
#include "app/file_name_parts.h"

namespace nuvel {

PlaceRect CascadePlace(int areaWidth, int areaHeight, int index, int step, int minWidth, int minHeight) {
  PlaceRect r;
  r.width = std::max(minWidth, areaWidth * 3 / 4);
  r.height = std::max(minHeight, areaHeight * 3 / 4);
  // A step of at least 1 keeps the division below from dividing by zero.
  step = std::max(step, 1);
  // As many steps as fit before the window would leave the area, eight at most.
  const int room = std::min(areaWidth - r.width, areaHeight - r.height);
  // For example, an 800x600 area gives a 600x450 window and a room of 150; with step 20, 150/20+1
  // = 8 places. When the minimum size leaves the room zero or negative, the clamp keeps one place,
  // the corner.
  const int steps = std::clamp(room / step + 1, 1, 8);
  // A negative index counts as 0.
  const int n = std::max(index, 0) % steps;
  r.x = r.y = n * step;
  return r;
}

std::string OpenDialogFolder(std::string_view activeFileName, bool activeIsTitled, std::string_view lastFolder,
                             std::string_view home, bool (*folderExists)(const std::string&)) {
  if (activeIsTitled) {
    std::string folder(FolderOf(activeFileName));
    // A name without a folder gives an empty folder, which is passed over.
    if (!folder.empty() && folderExists(folder)) return folder;
  }
  if (!lastFolder.empty() && folderExists(std::string(lastFolder))) return std::string(lastFolder);
  return std::string(home);
}

std::string WithAllFilesFirst(std::string_view filter) {
  std::string out = "All files (*.*)|*.*";
  for (const FilterEntry& e : ParseDialogFilter(filter)) {
    const bool all = std::any_of(e.patterns.begin(), e.patterns.end(),
                                 [](const std::string& p) { return p == "*.*" || p == "*"; });
    // Entries matching every file are dropped, so that "All files" appears only once, first.
    if (all) continue;
    out += "|" + e.text + "|";
    for (size_t i = 0; i < e.patterns.size(); ++i) out += (i ? ";" : "") + e.patterns[i];
  }
  return out;
}

PlaceRect KeepOnScreen(PlaceRect frame, PlaceRect screen) {
  // Cutting the size first keeps the clamp's upper bound at or above its lower bound, which
  // std::clamp requires.
  frame.width = std::min(frame.width, screen.width);
  frame.height = std::min(frame.height, screen.height);
  frame.x = std::clamp(frame.x, screen.x, screen.x + screen.width - frame.width);
  frame.y = std::clamp(frame.y, screen.y, screen.y + screen.height - frame.height);
  return frame;
}

PlaceRect KeepClientOnScreen(PlaceRect client, FrameMargins margins, PlaceRect screen) {
  const int across = margins.left + margins.right;
  const int down = margins.top + margins.bottom;
  const PlaceRect frame = KeepOnScreen(
      {client.x - margins.left, client.y - margins.top, client.width + across, client.height + down}, screen);
  // The margins are taken off again; max(0) keeps the size from going negative when the frame was
  // cut below the margins' total.
  return {frame.x + margins.left, frame.y + margins.top, std::max(0, frame.width - across),
          std::max(0, frame.height - down)};
}

PlaceRect KeyboardPlace(int width, int height, PlaceRect screen, PlaceRect mainFrame, PlaceRect workspace) {
  // For example, a main frame at x 100 and 800 wide, with a keyboard 400 wide, gives x 300, just
  // below the frame's bottom edge.
  PlaceRect r{mainFrame.x + (mainFrame.width - width) / 2, mainFrame.y + mainFrame.height, width, height};
  if (r.y + height > screen.y + screen.height) r.y = std::max(workspace.y, workspace.y + workspace.height - height);
  return KeepOnScreen(r, screen);
}

PlaceRect ToolWindowPlace(int width, int height, PlaceRect screen, PlaceRect workspace, bool rightToLeft, int index,
                          int step) {
  PlaceRect r{0, 0, std::min(width, workspace.width), std::min(height, workspace.height)};
  // Further windows step in while they fit; then from the corner again.
  const int room = std::min(workspace.width - r.width, workspace.height - r.height);
  // For example, a 1000x700 workspace and a 600x400 window give a room of 300; with step 30, index
  // 10 shifts 300 and index 11 wraps to 330 % 301 = 29.
  const int shift = room > 0 ? (step * index) % (room + 1) : 0;
  r.y = workspace.y + shift;
  // Right to left, the window's right edge is kept at the workspace's right edge, less the shift.
  r.x = rightToLeft ? workspace.x + workspace.width - r.width - shift : workspace.x + shift;
  return KeepOnScreen(r, screen);
}

}  // namespace nuvel
