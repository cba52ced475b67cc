#pragma once
// The windowing operations the program needs from its host: windows, panels and
// their fields, keyboard input, the pop-up message box and named mailboxes.
// TerminalHost gives them on a real terminal, TestHost in memory for tests.
//
// Some operations only tuned the DESQview host the program was written for:
// RequireApiLevel, WindowE2, WindowDC, the four Manager commands and
// SetKeyboardMode. The program calls them where it always did; on a host that
// draws its own windows they have nothing to do, and doing nothing is right.
// Each says below what it meant. Tests do not expect them called: being
// called is their only effect.

#include <array>
#include <cstdint>
#include <string>

namespace host {

// Names a host object (window, keyboard, panel or mailbox); 0 names none.
using HostHandle = std::uint32_t;

// State bytes of a selectable field.
inline constexpr int kNotSelected = 0xC0;
inline constexpr int kOptionOn = 0xC2;  // an option or config button when selected
inline constexpr int kSelected = 0xC3;  // a worksheet button when selected

// The message window's lines; ShowPopup shows the first `count` of them.
using PopupLines = std::array<std::string, 11>;

// What OpenPanelFile found: the user's own library (or none, so the built-in
// panels serve), or the DOS version's binary library, which is left alone
// while the built-in panels serve.
inline constexpr int kPanelFileOpened = 0;
inline constexpr int kDosPanelFile = 1;

class Host {
 public:
  virtual ~Host() = default;

  // Start, stop and version.
  // Version word of the host (0201h for 2.01); 0 when there is no host.
  virtual std::uint16_t HostStart() = 0;
  // Undoes HostStart; nothing when no host was found or HostStart never ran.
  virtual void HostStop() = 0;
  // Declared the DESQview interface level the program was written against, so
  // that a newer DESQview kept the old behaviour. No other host has levels.
  virtual void RequireApiLevel(std::uint16_t level) = 0;

  // Objects and mailboxes.
  virtual HostHandle MyWindow() = 0;
  virtual HostHandle MyMailbox() = 0;
  // 0 when no running program's mailbox carries the name.
  virtual HostHandle FindMailbox(const std::string& name) = 0;
  virtual void NameMailbox(HostHandle mailbox, const std::string& name) = 0;
  // Freeing the program's own window ends the program (throws host::ProgramEnd
  // with status 0).
  virtual void FreeObject(HostHandle handle) = 0;
  // Drops input typed but not yet read.
  virtual void ClearObject(HostHandle keyboard) = 0;

  // Windows. A new window is hidden until a panel is applied or it is shown.
  virtual HostHandle NewWindow(const std::string& title, int rows, int cols) = 0;
  virtual void ShowWindow(HostHandle window) = 0;
  virtual void HideWindow(HostHandle window) = 0;
  virtual void RedrawWindow(HostHandle window) = 0;
  virtual void MoveWindow(HostHandle window, int row, int col) = 0;
  virtual void SetWindowTitle(HostHandle window, const std::string& title) = 0;
  // Window commands of DESQview (E2h, sent with 5 to the calculation's
  // progress window; DCh/DDh, sent on to the printing notice) whose meaning
  // the program never relied on beyond the look of those notices, which a
  // terminal host draws in its own way.
  virtual void WindowE2(HostHandle window, int n) = 0;
  virtual void WindowDC(HostHandle window, int on) = 0;
  // Text at the window's cursor; CR and LF act as on a terminal.
  virtual void WriteWindow(HostHandle window, const std::string& text) = 0;

  // Window-manager commands: the window about to be read is the one in front;
  // a window withdrawn with HideWindow and ManagerCA takes no input. DESQview
  // needed them to bring a window forward (C0h, C2h), give it the keyboard
  // (C4h) and take it away again (CAh). A host whose ReadKeyboard raises the
  // window it reads, and whose hidden windows are never read, has these
  // guarantees without them.
  virtual void ManagerC0(HostHandle window) = 0;
  virtual void ManagerC2(HostHandle window) = 0;
  virtual void ManagerC4(HostHandle window, int b1, int b2, int b3) = 0;
  virtual void ManagerCA(HostHandle window) = 0;

  // Panels.
  virtual HostHandle NewPanel() = 0;
  // kPanelFileOpened or kDosPanelFile; a library that cannot be used ends
  // the program.
  virtual int OpenPanelFile(HostHandle panel, const std::string& fileName) = 0;
  // Shows the named panel in the window; outWindow and outKeyboard are the
  // window and keyboard to use from then on.
  virtual int ApplyPanel(HostHandle panel, HostHandle window, const std::string& name,
                         HostHandle& outWindow, HostHandle& outKeyboard) = 0;

  // Fields, numbered 1 to 255 within a window.
  // Text longer than the field is cut at the field's size.
  virtual void WriteField(HostHandle window, int field, const std::string& text) = 0;
  // Exactly the field's size in bytes (trailing blanks included); "" for an
  // undefined field.
  virtual std::string ReadField(HostHandle window, int field) = 0;
  virtual void ClearField(HostHandle window, int field) = 0;
  // Input continues in that field.
  virtual void SetCurrentField(HostHandle window, int field) = 0;
  virtual void SetFieldAttr(HostHandle window, int field, int attr) = 0;
  virtual void SetFieldState(HostHandle window, int field, int state) = 0;
  // The state byte, 0 to 255.
  virtual int GetFieldState(HostHandle window, int field) = 0;
  // info[2], the third value, is the number of the field holding the cursor.
  virtual void QueryFieldCursor(HostHandle window, std::array<int, 6>& info) = 0;
  // The field shown after `field` in the window's panel, reading row by row,
  // among those the user acts on (buttons too); after the last, the first.
  // Tab follows the same order, passing the buttons by. 0 when there is none.
  virtual int FieldShownAfter(HostHandle window, int field) = 0;

  // Keyboard and input.
  // Mode 8 asked a DESQview keyboard for field-by-field input records, which
  // the panels of every other host give anyway.
  virtual void SetKeyboardMode(HostHandle keyboard, int mode) = 0;
  // Waits for one completed input in the keyboard's window and returns its
  // record: on menu-like panels the first byte is the selection code, on the
  // file-name panel the typed name. May be empty.
  virtual std::string ReadKeyboard(HostHandle keyboard) = 0;

  // Without waiting: takes the keys typed so far and says whether one was
  // Escape. For a wait the user may cut short (a print queue that does not
  // answer); the other keys are dropped, as they would be while waiting.
  virtual bool EscapePressed() = 0;

  // Shows lines[0..count-1] in a centred box until the user dismisses it with
  // Escape, Enter, Q or a mouse click. Returns what dismissed it: 27 Escape,
  // 13 Enter, 'Q' for Q or q, 0 a click. `buttons` is 0, or an upper-case
  // letter that dismisses the box too, in either case, returned as itself:
  // the key a question names for its third answer.
  virtual int ShowPopup(HostHandle window, const PopupLines& lines, int count, int beep,
                        int buttons) = 0;
};

// The third value of QueryFieldCursor: the field that holds the cursor.
int CursorField(Host& host, HostHandle window);

}  // namespace host
