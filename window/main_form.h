#pragma once

// The stored description of the main window: every control with its kind, name, container,
// place, caption or text and start state. The window is built from it once, at start.

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora::window {

enum class ControlKind : std::uint8_t {
  kFrame,     // 窗口EX: the window's title band, or an embedded panel with its own title bar
  kButton,    // 按钮EX
  kLabel,     // 标签EX
  kCheckBox,  // 选择框EX
  kRadio,     // 单选框EX
  kEdit,      // 编辑框EX
  kCombo,     // 组合框EX
  kGroup,     // 分组框EX
  kTab,       // 选择夹EX
  kList,      // 超级列表框EX
  kProgress,  // 进度条EX
  kTimer,     // the periodic timer, not drawn
};

// Start states and looks of a control; a control without flags is visible, enabled, unchecked and
// empty.
namespace start {
inline constexpr std::uint32_t kChecked = 1u << 0;
inline constexpr std::uint32_t kDisabled = 1u << 1;
inline constexpr std::uint32_t kHidden = 1u << 2;
inline constexpr std::uint32_t kTextLeft = 1u << 3;     // a label's text starts at its left edge
inline constexpr std::uint32_t kTextCentre = 1u << 4;   // a label's text is centred
inline constexpr std::uint32_t kWindowTitle = 1u << 5;  // a frame whose caption is the window title
}  // namespace start

// How a control follows the window when the user makes it larger than its stored size.
enum class Anchor : std::uint8_t {
  kFixed,         // keeps its place
  kGrow,          // grows with the window in both directions
  kGrowWidth,     // grows with the window's width
  kFollowRight,   // keeps its distance to the window's right edge
  kFollowBottom,  // keeps its distance to the window's bottom edge
  kCentre,        // keeps its place relative to the window's middle
};

// One control as the form stores it.
struct StoredControl {
  ControlKind kind;
  std::string_view name;        // the objectName (UTF-8)
  std::string_view container;   // the containing control; empty: the main window
  int page;                     // the page of a tab control that holds it; 0 otherwise
  int x, y, width, height;      // relative to the container
  std::u16string_view caption;  // caption or stored text; the page titles of a tab, "|"-joined;
                                // the stored position of a progress display
  std::uint32_t flags;
  Anchor anchor;
};

inline constexpr int kMainWindowWidth = 800;
inline constexpr int kMainWindowHeight = 542;

// Every control, containers before their contents, in stacking order (later ones lie on top).
std::span<const StoredControl> MainForm();

}  // namespace velmora::window
