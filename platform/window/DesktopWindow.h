#pragma once
// A desktop window (SDL2, text through SDL2_ttf) that paints the frame's draw list and feeds the
// mouse and keys into the same event system the tests click through. The game never sees it: the
// host opens it, and the render layer reads the screen from it.

#include <memory>
#include <string>

#include "platform/render/Render.h"
#include "platform/window/UiDraw.h"

namespace window {

// The Debian font the window writes its texts with.
inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct stWindowConfig {
  int m_nWidth = 540;
  int m_nHeight = 960;
  std::string m_strFontPath = kDefaultFont;
  std::string m_strTitle = "Vorna";
  // The placeholder art table's text (see PlaceholderArt); empty or bad, every sprite gets its
  // hashed colour and its name, and a bad table says why in one log line.
  std::string m_strPlaceholderArt;
};

// Paints draw lists with one SDL renderer: a window's, or a software one into a picture in memory.
class Painter;

class DesktopWindow {
 public:
  // Null with the reason when there is no display, the window cannot be made or the font is not
  // there.
  static std::unique_ptr<DesktopWindow> Open(const stWindowConfig& config, std::string& strError);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Handles what the player did since the last call: clicks go to the widget under the pointer,
  // a clicked input field takes the typed text and the editing keys until another click or
  // Enter, the wheel and a drag scroll the scroll view under the pointer, Escape is the back key,
  // F12 asks for a screenshot, closing asks to quit.
  void PumpEvents();
  bool CloseRequested() const { return m_bCloseRequested; }
  // True once per F12 press.
  bool TakeScreenshotRequest();

  // Builds and paints the frame; with a capture, also reads the picture back before showing it.
  void Draw(render::stImage* pCapture = nullptr);
  // The last picture captured, or what the screen shows at the next draw.
  const render::stImage& LastCapture() const { return m_lastCapture; }

  // The window's drawable size; 0 while minimised.
  int Width() const;
  int Height() const;
  bool Minimised() const;
  const UiDrawList& DrawList() const { return m_drawList; }

  // The window pixel under a point of the UI's screen (lower-left origin) and back.
  void ScreenToWindow(float fScreenX, float fScreenY, float& fX, float& fY) const;

 private:
  DesktopWindow() = default;
  void _MouseDown(float fX, float fY);
  void _MouseUp(float fX, float fY);
  void _MouseMove(float fX, float fY);
  void _Wheel(float fX, float fY, float fNotches);
  // True when the key went to the focused input field.
  bool _EditKey(int nKey);
  // Text input runs exactly while a field is focused, so the input method opens only then.
  void _SyncTextInput();

  struct stImpl;
  std::unique_ptr<stImpl> m_pImpl;
  UiDrawList m_drawList;
  render::stImage m_lastCapture;
  engine::Handle<engine::GameObject> m_pressed;
  PlaceholderArt m_art;
  // A press in a scroll view turns into a drag once it moves further than the drag threshold.
  engine::Handle<ui::ScrollRect> m_dragScroll;
  float m_fPressX = 0;
  float m_fPressY = 0;
  float m_fLastY = 0;
  bool m_bDragging = false;
  bool m_bTextInput = true;
  bool m_bCloseRequested = false;
  bool m_bScreenshotRequested = false;
};

// The render layer's backend while a window is open: scene state as the null backend keeps it,
// and the screen read from the window's last picture.
class WindowRenderBackend : public render::NullRenderBackend {
 public:
  explicit WindowRenderBackend(DesktopWindow& window) : m_window(window) {}
  render::stImage ReadScreen() override;

 private:
  DesktopWindow& m_window;
};

// Paints into a picture in memory with SDL's software renderer: no display needed.
class OffscreenTarget {
 public:
  // Null with the reason when the font or the renderer cannot be had.
  static std::unique_ptr<OffscreenTarget> Create(int nWidth, int nHeight, const std::string& strFontPath,
                                                 std::string& strError);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  void Paint(const UiDrawList& list);
  render::stImage Read() const;

 private:
  OffscreenTarget() = default;
  struct stImpl;
  std::unique_ptr<stImpl> m_pImpl;
};

// Where a click on the object goes: the first object up the parents (itself included) that holds
// an enabled widget, as a press on a button's label presses the button; else the object itself.
engine::GameObject* ClickTargetOf(engine::GameObject& object);

}  // namespace window
