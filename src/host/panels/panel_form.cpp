/*
 * Turns keys and clicks into edits, cursor moves, toggles and replies. Handle sends typing to Edit
 * and turns most other keys into an Action for Request, which first lets HoldBack object. If the
 * current field was edited, Request commits it, replies with its text and parks the action in
 * pending_ until Resume; otherwise Apply runs it at once. buffer_ and edited_ describe the field
 * current_ names, so Commit has to run before current_ changes, which Enter sees to.
 */
#include "host/panels/panel_form.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/text.h"

namespace host::panels {

namespace {

constexpr char kCheckMark = '\xFB';  // the square-root sign of the PC set

int Bottom(const FieldDefinition& field) { return field.row + field.rows - 1; }

bool ReadsBefore(const FieldDefinition& a, const FieldDefinition& b) {
  return std::tie(a.row, a.col) < std::tie(b.row, b.col);
}

// The panel's fields that `counts` takes, in the order they are shown.
template <typename Counts>
std::vector<const FieldDefinition*> InShownOrder(const Panel& panel, Counts counts) {
  std::vector<const FieldDefinition*> order;
  for (const FieldDefinition& definition : panel.fields) {
    if (counts(definition)) order.push_back(&definition);
  }
  // Stable, so fields at the same row and column keep the panel's own order.
  std::stable_sort(order.begin(), order.end(),
                   [](auto* a, auto* b) { return ReadsBefore(*a, *b); });
  return order;
}

// The field shown after (direction +1) or before (-1) `from` in `order`, the
// first after the last and the last before the first; `from` need not be in
// `order`, and without it the first (or the last). 0 for an empty order.
int Beside(const std::vector<const FieldDefinition*>& order, const FieldDefinition* from,
           int direction) {
  if (order.empty()) return 0;
  if (from == nullptr) return direction > 0 ? order.front()->number : order.back()->number;
  if (direction > 0) {
    for (const FieldDefinition* definition : order) {
      // The comparison is by position and strict, so `from` itself is passed over without being
      // looked for.
      if (ReadsBefore(*from, *definition)) return definition->number;
    }
    return order.front()->number;
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (ReadsBefore(**it, *from)) return (*it)->number;
  }
  return order.back()->number;
}

// The key does nothing here; the notice says why, where a beep would not.
Outcome Refusal(std::string notice = {}) { return Outcome{std::nullopt, true, std::move(notice)}; }

// Why a full field takes no more: a time names its short forms, since a
// longer one such as 10:30pm would lose its meaning with its last letters.
std::string FullFieldNotice(const FieldDefinition& field, std::size_t size) {
  const std::string room = std::to_string(size) + " characters";
  if (field.kind == FieldKind::kTime) return "A time here holds " + room + ": type 1030p or 22:30";
  return "This field holds " + room;
}

// The key that would take a time the field cut short is held back once: the
// user may have typed on past the field (10:30pm) without seeing the refusal.
std::string KeptTimeNotice(const std::string& kept, std::size_t size) {
  return " " + kept + " was kept: the field holds " + std::to_string(size) +
         " characters. Again keeps " + kept + "; type 1030p for 22:30";
}

}  // namespace

Form::Form(const Panel& panel) : panel_(&panel) {
  const FieldDefinition* first = nullptr;
  for (const FieldDefinition& definition : panel.fields) {
    // Live points into panel.fields, so the panel must outlive the form and its fields must stay
    // where they are. The text's length is the field's capacity from here on; the other methods
    // keep it unchanged.
    fields_[definition.number] = Live{&definition, definition.text, kNotSelected, definition.attr};
    if (definition.Visitable() && (first == nullptr || ReadsBefore(definition, *first)))
      first = &definition;
  }
  current_ = first == nullptr ? 0 : first->number;
}

Form::Live* Form::Find(int field) {
  auto found = fields_.find(field);
  return found == fields_.end() ? nullptr : &found->second;
}

const Form::Live* Form::Find(int field) const {
  auto found = fields_.find(field);
  return found == fields_.end() ? nullptr : &found->second;
}

const FieldDefinition* Form::CurrentDefinition() const {
  const Live* live = Find(current_);
  return live == nullptr ? nullptr : live->definition;
}

bool Form::CurrentTakesText() const {
  const FieldDefinition* definition = CurrentDefinition();
  return definition != nullptr && definition->TakesText();
}

void Form::Write(int field, const std::string& text) {
  if (Live* live = Find(field)) {
    // Text too long is cut, and a shorter one leaves the rest of the old text standing: "AB"
    // written over "12345" gives "AB345".
    std::string shown = text.substr(0, live->text.size());
    live->text.replace(0, shown.size(), shown);
  }
}

std::string Form::Read(int field) const {
  const Live* live = Find(field);
  return live == nullptr ? "" : live->text;
}

void Form::Clear(int field) {
  if (Live* live = Find(field)) live->text.assign(live->text.size(), ' ');
}

void Form::SetCurrent(int field) {
  Enter(field);
  placedByProgram_ = true;
}

void Form::SetAttr(int field, int attr) {
  if (Live* live = Find(field)) live->attr = attr & 0xFF;
}

void Form::SetState(int field, int state) {
  if (Live* live = Find(field)) live->state = state & 0xFF;
}

int Form::State(int field) const {
  const Live* live = Find(field);
  return live == nullptr ? 0 : live->state;
}

std::optional<std::string> Form::Resume() {
  if (!pending_) return std::nullopt;
  Action action = *pending_;
  pending_.reset();
  // Only a waiting move gives way to the program's own placing of the cursor; a waiting select or
  // toggle still runs.
  if (action.act == Act::kMove && placedByProgram_) return std::nullopt;
  return Apply(action).reply;
}

Outcome Form::Handle(const Key& key) {
  if (panel_->anyKey) {
    Commit();
    return Reply("");
  }
  if (key.kind == Key::Kind::kClick) return Click(key);
  // Bound keys are looked up before the cancel keys and the cursor keys, so a field's binding wins
  // over both.
  if (const FieldDefinition* bound = BoundTo(key)) {
    return Request(
        key, {bound->kind == FieldKind::kOption ? Act::kToggle : Act::kSelect, bound->number});
  }
  for (const Key& cancel : panel_->cancelKeys) {
    if (Matches(cancel, key)) {
      // HoldBack must come before Commit, so that a refused key leaves the edit open and the user
      // can go on typing.
      if (std::optional<Outcome> held = HoldBack(key)) return *held;
      Commit();
      return Reply("");
    }
  }
  const FieldDefinition* current = CurrentDefinition();
  const bool selectable = current != nullptr && (current->kind == FieldKind::kMenu ||
                                                 current->kind == FieldKind::kButton);
  switch (key.kind) {
    case Key::Kind::kTab:
      return Request(key, {Act::kMove, Step(+1)});
    case Key::Kind::kBackTab:
      return Request(key, {Act::kMove, Step(-1)});
    case Key::Kind::kUp:
    case Key::Kind::kDown:
    case Key::Kind::kLeft:
    case Key::Kind::kRight:
      return Request(key, {Act::kMove, Neighbour(key.kind)});
    case Key::Kind::kEnter:
      // Enter selects a menu item or button and accepts a text; on an option it falls through to
      // the refusal, since options answer to Space.
      if (selectable) return Request(key, {Act::kSelect, current_});
      if (CurrentTakesText()) {
        if (std::optional<Outcome> held = HoldBack(key)) return *held;
        Commit();
        return Reply(Read(current_));
      }
      break;
    case Key::Kind::kCharacter:
      if (CurrentTakesText()) return Edit(key);
      if (key.value == ' ' && current != nullptr && current->kind == FieldKind::kOption) {
        return Request(key, {Act::kToggle, current_});
      }
      if (key.value == ' ' && selectable) return Request(key, {Act::kSelect, current_});
      break;
    case Key::Kind::kBackspace:
    case Key::Kind::kEmptyField:
      if (CurrentTakesText()) return Edit(key);
      break;
    default:
      break;
  }
  return Refusal();
}

const FieldDefinition* Form::BoundTo(const Key& key) const {
  // Printable keys type into a field that takes text.
  if (key.kind == Key::Kind::kCharacter && CurrentTakesText()) return nullptr;
  for (const FieldDefinition& definition : panel_->fields) {
    for (const Key& binding : definition.keys) {
      if (Matches(binding, key)) return &definition;
    }
  }
  return nullptr;
}

const FieldDefinition* Form::At(int row, int col) const {
  for (const FieldDefinition& definition : panel_->fields) {
    // The right edge is exclusive: a field at column 10 with 5 columns takes clicks on 10 to 14.
    // Where fields overlap, the first in the panel's order gets the click.
    if (row >= definition.row && row <= Bottom(definition) && col >= definition.col &&
        col < definition.col + definition.cols)
      return &definition;
  }
  return nullptr;
}

Outcome Form::Click(const Key& key) {
  const FieldDefinition* definition = At(key.row, key.col);
  // A click that hits nothing gives an empty Outcome, so unlike an unusable key it causes no beep.
  if (definition == nullptr) return {};
  switch (definition->kind) {
    case FieldKind::kMenu:
      return Request(key, {definition->click ? Act::kSelect : Act::kMove, definition->number});
    case FieldKind::kButton:
      return definition->click ? Request(key, {Act::kSelect, definition->number}) : Outcome{};
    case FieldKind::kOption:
      return Request(key, {definition->click ? Act::kToggle : Act::kMove, definition->number});
    case FieldKind::kText:
    case FieldKind::kTime:
      return Request(key, {Act::kMove, definition->number});
    case FieldKind::kOutput:
      break;
  }
  return {};
}

Outcome Form::Request(const Key& key, Action action) {
  // Checked before anything else, so that a move to the same field, such as Tab with a single
  // field to visit, neither completes the edit nor uses up the held-back notice.
  if (action.field == 0 || (action.act == Act::kMove && action.field == current_)) return {};
  if (std::optional<Outcome> held = HoldBack(key)) return *held;
  if (edited_) {
    // The change is delivered first; the action waits for the next read.
    Commit();
    // current_ is still the edited field here, and Commit has already aligned a time, so the reply
    // carries the text as the field finally shows it.
    pending_ = action;
    return Reply(Read(current_));
  }
  return Apply(action);
}

Outcome Form::Apply(Action action) {
  Live* live = Find(action.field);
  if (live == nullptr) return {};
  const FieldDefinition& definition = *live->definition;
  switch (action.act) {
    case Act::kMove:
      Enter(action.field);
      return {};
    case Act::kToggle:
      // Any state other than the field's selected one, even an odd value from SetState, toggles to
      // selected.
      live->state = live->state == definition.state ? kNotSelected : definition.state;
      return {};
    case Act::kSelect:
      // A menu item takes the cursor and replies with its code as one byte. A button leaves the
      // cursor where it is, and a negative code makes its reply empty.
      if (definition.kind == FieldKind::kMenu) {
        Enter(action.field);
        return Reply(std::string(1, static_cast<char>(definition.code)));
      }
      live->state = definition.state;
      return Reply(definition.code >= 0 ? std::string(1, static_cast<char>(definition.code)) : "");
  }
  return {};
}

std::optional<Outcome> Form::HoldBack(const Key& key) {
  if (!keptAfterRefusal_) return std::nullopt;
  // The key must be exactly the one held back. Tab and then Enter are both refused, each with the
  // notice; a second Enter goes through.
  if (heldKey_ == key) {
    keptAfterRefusal_.reset();
    heldKey_.reset();
    return std::nullopt;
  }
  heldKey_ = key;
  // Find cannot fail here: keptAfterRefusal_ is set only while editing a time field, and Enter
  // clears it before current_ changes.
  return Refusal(KeptTimeNotice(*keptAfterRefusal_, Find(current_)->text.size()));
}

Outcome Form::Reply(std::string record) {
  // Starts the count afresh, so that Resume sees only a SetCurrent made after this reply.
  placedByProgram_ = false;
  return Outcome{std::move(record), false, {}};
}

Outcome Form::Edit(const Key& key) {
  Live& live = *Find(current_);
  const std::size_t size = live.text.size();
  // An edit under way goes on from buffer_. Otherwise a first character starts from nothing,
  // replacing the old text, while a first Backspace or Ctrl-U starts from what the field holds.
  std::string next = edited_ ? buffer_ : key.kind == Key::Kind::kCharacter ? "" : Content(live);
  if (key.kind == Key::Kind::kCharacter) {
    // With 5 places, "10:30" is full and a further "p" is refused. The kept time is noted and
    // heldKey_ cleared, so the next key that would take the field brings the notice again.
    if (next.size() >= size) {
      if (live.definition->kind == FieldKind::kTime) {
        keptAfterRefusal_ = std::string(TrimBlanks(next));
        heldKey_.reset();
      }
      return Refusal(FullFieldNotice(*live.definition, size));
    }
    next += static_cast<char>(key.value);
  } else if (key.kind == Key::Kind::kBackspace) {
    // Returns before edited_ is set, so Backspace in an empty, untouched field does not count as a
    // change.
    if (next.empty()) return Refusal();
    next.pop_back();
  } else {
    next.clear();
  }
  keptAfterRefusal_.reset();
  buffer_ = next;
  edited_ = true;
  // While being edited even a time is padded on the right, to let the cursor follow the typing;
  // Commit moves it to the right edge.
  live.text = buffer_ + std::string(size - buffer_.size(), ' ');
  return {};
}

// Blanks before a time are only its alignment and are dropped; blanks before other text are
// content and stay.
std::string Form::Content(const Live& field) const {
  return std::string(field.definition->kind == FieldKind::kTime ? TrimBlanks(field.text)
                                                                : TrimTrailingBlanks(field.text));
}

void Form::Enter(int field) {
  Commit();
  keptAfterRefusal_.reset();
  current_ = field;
}

void Form::Commit() {
  // Safe to call repeatedly: without an edit it does nothing. Clearing edited_ also means the next
  // character typed replaces the text.
  if (!edited_) return;
  edited_ = false;
  Live* live = Find(current_);
  if (live == nullptr || live->definition->kind != FieldKind::kTime) return;
  std::string value(TrimBlanks(buffer_));
  // Right-aligns the time: "9:30" in 5 places becomes " 9:30". The subtraction cannot go below
  // zero, because Edit never lets buffer_ outgrow the field.
  live->text = std::string(live->text.size() - value.size(), ' ') + value;
}

int Form::Step(int direction) const {
  return Beside(
      InShownOrder(*panel_, [](const FieldDefinition& field) { return field.Visitable(); }),
      CurrentDefinition(), direction);
}

// `field` may be output text, which the order leaves out, since Beside needs only its position.
int Form::ShownAfter(int field) const {
  return Beside(
      InShownOrder(*panel_,
                   [](const FieldDefinition& each) { return each.kind != FieldKind::kOutput; }),
      panel_->Field(field), +1);
}

int Form::Neighbour(Key::Kind arrow) const {
  const FieldDefinition* current = CurrentDefinition();
  if (current == nullptr) return Step(+1);
  const bool vertical = arrow == Key::Kind::kUp || arrow == Key::Kind::kDown;
  const bool forward = arrow == Key::Kind::kDown || arrow == Key::Kind::kRight;
  const FieldDefinition* best = nullptr;
  std::pair<int, int> bestScore;
  auto consider = [&](const FieldDefinition& definition, std::pair<int, int> score) {
    // Scores compare the first number, then the second; on a full tie the earlier field in the
    // panel stays.
    if (best == nullptr || score < bestScore) best = &definition, bestScore = score;
  };
  for (const FieldDefinition& definition : panel_->fields) {
    if (!definition.Visitable() || definition.number == current_) continue;
    if (vertical) {
      // The gap runs between facing edges, so fields sharing a row with the current one are
      // skipped. The nearest row wins and columns only break ties: one row down and 20 columns off
      // (1, 20) beats two rows straight down (2, 0).
      int gap = forward ? definition.row - Bottom(*current) : current->row - Bottom(definition);
      if (gap > 0) consider(definition, {gap, std::abs(definition.col - current->col)});
    } else {
      // Fields of several rows count as beside each other when their row ranges overlap anywhere.
      bool sameRow = definition.row <= Bottom(*current) && Bottom(definition) >= current->row;
      int gap = forward ? definition.col - current->col : current->col - definition.col;
      if (sameRow && gap > 0) consider(definition, {gap, 0});
    }
  }
  if (best != nullptr) return best->number;
  // With nothing further on that side, Left and Right go on in Tab order.
  if (!vertical) return Step(forward ? +1 : -1);
  // Past the last row: round to the first, and back.
  for (const FieldDefinition& definition : panel_->fields) {
    if (!definition.Visitable() || definition.number == current_) continue;
    // Down takes the smallest row. Up negates the bottom row so that the lowest field scores
    // least: -9 beats -4.
    consider(definition, {forward ? definition.row : -Bottom(definition),
                          std::abs(definition.col - current->col)});
  }
  return best == nullptr ? current_ : best->number;
}

std::string Form::Shown(int field) const {
  const Live* live = Find(field);
  if (live == nullptr) return "";
  if (live->definition->kind != FieldKind::kOption) return live->text;
  std::string mark =
      std::string("[") + (live->state == live->definition->state ? kCheckMark : ' ') + "]";
  // The mark covers the first three characters of the option's text, so "xxx Late" unselected
  // shows as "[ ] Late"; a field narrower than that shows only part of the mark.
  if (live->text.size() <= mark.size()) return mark.substr(0, live->text.size());
  return mark + live->text.substr(mark.size());
}

int Form::ShownAttr(int field) const {
  const Live* live = Find(field);
  if (live == nullptr) return panel_->attr;
  // SetCurrent can name an output field, which keeps its own colour all the same.
  bool holdsCursor = field == current_ && live->definition->kind != FieldKind::kOutput;
  return holdsCursor ? panel_->cursorAttr : live->attr;
}

std::optional<std::pair<int, int>> Form::TextCursor() const {
  if (!CurrentTakesText()) return std::nullopt;
  const Live& live = *Find(current_);
  const FieldDefinition& definition = *live.definition;
  // During an edit the buffer's length counts, so the cursor also moves past blanks just typed,
  // which trimming would lose.
  std::size_t at = edited_ ? buffer_.size() : TrimTrailingBlanks(live.text).size();
  // In a full field the cursor stays on the last cell instead of past it: 5 of 5 becomes offset 4.
  at = std::min(at, live.text.size() - 1);
  int cols = definition.cols;
  // The text wraps at the field's width: offset 23 in 10 columns is two rows down, three columns
  // in.
  return std::make_pair(definition.row + static_cast<int>(at) / cols,
                        definition.col + static_cast<int>(at) % cols);
}

}  // namespace host::panels
