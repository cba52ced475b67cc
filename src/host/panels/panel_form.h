#pragma once
// An applied panel at work: the fields' texts, states and colours, the
// cursor, and what each key or click of the user does to them. No screen:
// the terminal host draws what this says and feeds it keys.
//
// Input rules. Typing into a field the cursor has just entered replaces its
// text; then typing adds at the cursor, Backspace deletes before it and
// Ctrl-U empties the field. Tab, Shift-Tab and the arrows move between the
// fields that can hold the cursor; a click on one puts the cursor there.
// Leaving a field whose text the user changed is a completed input: the reply
// (the field's text) is delivered with the cursor still in that field, and
// the move, or the key or click that asked for it, takes effect when input
// resumes. A move is dropped if the program has placed the cursor itself
// meanwhile. A character typed into a full field is refused and the field
// keeps its text: cutting a time would change its meaning (10:30p as 10:30).
// Right after such a refusal in a time field, the first key that would take
// the field (accept it or leave it) is refused once with a notice naming the
// time kept; the same key again goes on.

#include <map>
#include <optional>
#include <string>

#include "host/panels/key.h"
#include "host/panels/panel_library.h"

namespace host::panels {

struct Outcome {
  std::optional<std::string> reply;  // a completed input
  bool refused = false;              // the key does nothing here: beep
  std::string notice;                // why it was refused, for the user (CP437)
};

class Form {
 public:
  explicit Form(const Panel& panel);

  const Panel& panel() const { return *panel_; }

  // The program's side. Undefined fields are ignored ("" when read).
  void Write(int field, const std::string& text);
  std::string Read(int field) const;
  void Clear(int field);
  void SetCurrent(int field);
  int current() const { return current_; }
  void SetAttr(int field, int attr);
  void SetState(int field, int state);
  int State(int field) const;
  // The field shown after `field` among those the user acts on (all but
  // output text, buttons too), the first after the last: the order Tab
  // follows, with the buttons in it. 0 when there is none.
  int ShownAfter(int field) const;
  // Drops the action held back by the last reply.
  void DropPending() { pending_.reset(); }

  // The user's side. Resume is called when the program reads input again;
  // it may reply at once with an action the last reply held back.
  std::optional<std::string> Resume();
  Outcome Handle(const Key& key);

  // What the screen shows.
  std::string Shown(int field) const;
  int ShownAttr(int field) const;
  // The text cursor inside the window, when the current field takes text.
  std::optional<std::pair<int, int>> TextCursor() const;

 private:
  struct Live {
    const FieldDefinition* definition;
    std::string text;  // rows * cols bytes
    int state;
    int attr;
  };
  enum class Act { kMove, kSelect, kToggle };
  struct Action {
    Act act;
    int field;
  };

  Live* Find(int field);
  const Live* Find(int field) const;
  const FieldDefinition* CurrentDefinition() const;
  bool CurrentTakesText() const;
  const FieldDefinition* BoundTo(const Key& key) const;
  const FieldDefinition* At(int row, int col) const;

  Outcome Request(const Key& key, Action action);
  // The notice for a key that would take a time cut short, the first time.
  std::optional<Outcome> HoldBack(const Key& key);
  Outcome Apply(Action action);
  Outcome Reply(std::string record);
  Outcome Click(const Key& key);
  Outcome Edit(const Key& key);
  void Enter(int field);
  void Commit();
  std::string Content(const Live& field) const;

  int Step(int direction) const;
  int Neighbour(Key::Kind arrow) const;

  const Panel* panel_;
  std::map<int, Live> fields_;
  int current_ = 0;
  bool edited_ = false;  // the user changed the current field since entering it
  std::string buffer_;   // the current field's text while edited
  std::optional<Action> pending_;
  bool placedByProgram_ = false;  // SetCurrent since the last reply
  // Since a character was refused by the full time field being edited: the
  // text it kept, and the key held back for it once.
  std::optional<std::string> keptAfterRefusal_;
  std::optional<Key> heldKey_;
};

}  // namespace host::panels
