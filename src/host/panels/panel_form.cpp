#include "host/panels/panel_form.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "host/host.h"

namespace host::panels {

namespace {

constexpr char kCheckMark = '\xFB';  // the square-root sign of the PC set

std::string TrimRight(const std::string& text) {
  std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? "" : text.substr(0, last + 1);
}

std::string Trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : TrimRight(text.substr(first));
}

int Bottom(const FieldSpec& field) { return field.row + field.rows - 1; }

bool ReadsBefore(const FieldSpec& a, const FieldSpec& b) {
  return std::tie(a.row, a.col) < std::tie(b.row, b.col);
}

}  // namespace

Form::Form(const Panel& panel) : panel_(&panel) {
  const FieldSpec* first = nullptr;
  for (const FieldSpec& spec : panel.fields) {
    fields_[spec.number] = Live{&spec, spec.text, kNotSelected, spec.attr};
    if (spec.Visitable() && (first == nullptr || ReadsBefore(spec, *first))) first = &spec;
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

const FieldSpec* Form::CurrentSpec() const {
  const Live* live = Find(current_);
  return live == nullptr ? nullptr : live->spec;
}

bool Form::CurrentTakesText() const {
  const FieldSpec* spec = CurrentSpec();
  return spec != nullptr && spec->TakesText();
}

void Form::Write(int field, const std::string& text) {
  if (Live* live = Find(field)) {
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
  if (action.act == Act::kMove && placedByProgram_) return std::nullopt;
  return Apply(action).reply;
}

Outcome Form::Handle(const Key& key) {
  if (panel_->anyKey) {
    Commit();
    return Reply("");
  }
  if (key.kind == Key::Kind::kClick) return Click(key);
  if (const FieldSpec* bound = BoundTo(key)) {
    return Request(
        {bound->kind == FieldKind::kOption ? Act::kToggle : Act::kSelect, bound->number});
  }
  for (const Key& cancel : panel_->cancelKeys) {
    if (Matches(cancel, key)) {
      Commit();
      return Reply("");
    }
  }
  const FieldSpec* current = CurrentSpec();
  const bool selectable = current != nullptr && (current->kind == FieldKind::kMenu ||
                                                 current->kind == FieldKind::kButton);
  switch (key.kind) {
    case Key::Kind::kTab:
      return Request({Act::kMove, Step(+1)});
    case Key::Kind::kBackTab:
      return Request({Act::kMove, Step(-1)});
    case Key::Kind::kUp:
    case Key::Kind::kDown:
    case Key::Kind::kLeft:
    case Key::Kind::kRight:
      return Request({Act::kMove, Neighbour(key.kind)});
    case Key::Kind::kEnter:
      if (selectable) return Request({Act::kSelect, current_});
      if (CurrentTakesText()) {
        Commit();
        return Reply(Read(current_));
      }
      break;
    case Key::Kind::kCharacter:
      if (CurrentTakesText()) return Edit(key);
      if (key.value == ' ' && current != nullptr && current->kind == FieldKind::kOption) {
        return Request({Act::kToggle, current_});
      }
      if (key.value == ' ' && selectable) return Request({Act::kSelect, current_});
      break;
    case Key::Kind::kBackspace:
    case Key::Kind::kEmptyField:
      if (CurrentTakesText()) return Edit(key);
      break;
    default:
      break;
  }
  return Outcome{std::nullopt, true};
}

const FieldSpec* Form::BoundTo(const Key& key) const {
  // Printable keys type into a field that takes text.
  if (key.kind == Key::Kind::kCharacter && CurrentTakesText()) return nullptr;
  for (const FieldSpec& spec : panel_->fields) {
    for (const Key& binding : spec.keys) {
      if (Matches(binding, key)) return &spec;
    }
  }
  return nullptr;
}

const FieldSpec* Form::At(int row, int col) const {
  for (const FieldSpec& spec : panel_->fields) {
    if (row >= spec.row && row <= Bottom(spec) && col >= spec.col && col < spec.col + spec.cols)
      return &spec;
  }
  return nullptr;
}

Outcome Form::Click(const Key& key) {
  const FieldSpec* spec = At(key.row, key.col);
  if (spec == nullptr) return {};
  switch (spec->kind) {
    case FieldKind::kMenu:
      return Request({spec->click ? Act::kSelect : Act::kMove, spec->number});
    case FieldKind::kButton:
      return spec->click ? Request({Act::kSelect, spec->number}) : Outcome{};
    case FieldKind::kOption:
      return Request({spec->click ? Act::kToggle : Act::kMove, spec->number});
    case FieldKind::kText:
    case FieldKind::kTime:
      return Request({Act::kMove, spec->number});
    case FieldKind::kOutput:
      break;
  }
  return {};
}

Outcome Form::Request(Action action) {
  if (action.field == 0 || (action.act == Act::kMove && action.field == current_)) return {};
  if (edited_) {
    // The change is delivered first; the action waits for the next read.
    Commit();
    pending_ = action;
    return Reply(Read(current_));
  }
  return Apply(action);
}

Outcome Form::Apply(Action action) {
  Live* live = Find(action.field);
  if (live == nullptr) return {};
  const FieldSpec& spec = *live->spec;
  switch (action.act) {
    case Act::kMove:
      Enter(action.field);
      return {};
    case Act::kToggle:
      live->state = live->state == spec.state ? kNotSelected : spec.state;
      return {};
    case Act::kSelect:
      if (spec.kind == FieldKind::kMenu) {
        Enter(action.field);
        return Reply(std::string(1, static_cast<char>(spec.code)));
      }
      live->state = spec.state;
      return Reply(spec.code >= 0 ? std::string(1, static_cast<char>(spec.code)) : "");
  }
  return {};
}

Outcome Form::Reply(std::string record) {
  placedByProgram_ = false;
  return Outcome{std::move(record), false};
}

Outcome Form::Edit(const Key& key) {
  Live& live = *Find(current_);
  const std::size_t size = live.text.size();
  std::string next = edited_ ? buffer_ : key.kind == Key::Kind::kCharacter ? "" : Content(live);
  if (key.kind == Key::Kind::kCharacter) {
    if (next.size() >= size) return Outcome{std::nullopt, true};
    next += static_cast<char>(key.value);
  } else if (key.kind == Key::Kind::kBackspace) {
    if (next.empty()) return Outcome{std::nullopt, true};
    next.pop_back();
  } else {
    next.clear();
  }
  buffer_ = next;
  edited_ = true;
  live.text = buffer_ + std::string(size - buffer_.size(), ' ');
  return {};
}

std::string Form::Content(const Live& field) const {
  return field.spec->kind == FieldKind::kTime ? Trim(field.text) : TrimRight(field.text);
}

void Form::Enter(int field) {
  Commit();
  current_ = field;
}

void Form::Commit() {
  if (!edited_) return;
  edited_ = false;
  Live* live = Find(current_);
  if (live == nullptr || live->spec->kind != FieldKind::kTime) return;
  std::string value = Trim(buffer_);
  live->text = std::string(live->text.size() - value.size(), ' ') + value;
}

int Form::Step(int direction) const {
  std::vector<const FieldSpec*> order;
  for (const FieldSpec& spec : panel_->fields) {
    if (spec.Visitable()) order.push_back(&spec);
  }
  if (order.empty()) return 0;
  std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return ReadsBefore(*a, *b); });
  const FieldSpec* current = CurrentSpec();
  if (current == nullptr) return direction > 0 ? order.front()->number : order.back()->number;
  if (direction > 0) {
    for (const FieldSpec* spec : order) {
      if (ReadsBefore(*current, *spec)) return spec->number;
    }
    return order.front()->number;
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (ReadsBefore(**it, *current)) return (*it)->number;
  }
  return order.back()->number;
}

int Form::Neighbour(Key::Kind arrow) const {
  const FieldSpec* current = CurrentSpec();
  if (current == nullptr) return Step(+1);
  const bool vertical = arrow == Key::Kind::kUp || arrow == Key::Kind::kDown;
  const bool forward = arrow == Key::Kind::kDown || arrow == Key::Kind::kRight;
  const FieldSpec* best = nullptr;
  std::pair<int, int> bestScore;
  auto consider = [&](const FieldSpec& spec, std::pair<int, int> score) {
    if (best == nullptr || score < bestScore) best = &spec, bestScore = score;
  };
  for (const FieldSpec& spec : panel_->fields) {
    if (!spec.Visitable() || spec.number == current_) continue;
    if (vertical) {
      int gap = forward ? spec.row - Bottom(*current) : current->row - Bottom(spec);
      if (gap > 0) consider(spec, {gap, std::abs(spec.col - current->col)});
    } else {
      bool sameRow = spec.row <= Bottom(*current) && Bottom(spec) >= current->row;
      int gap = forward ? spec.col - current->col : current->col - spec.col;
      if (sameRow && gap > 0) consider(spec, {gap, 0});
    }
  }
  if (best != nullptr) return best->number;
  if (!vertical) return Step(forward ? +1 : -1);
  // Past the last row: round to the first, and back.
  for (const FieldSpec& spec : panel_->fields) {
    if (!spec.Visitable() || spec.number == current_) continue;
    consider(spec, {forward ? spec.row : -Bottom(spec), std::abs(spec.col - current->col)});
  }
  return best == nullptr ? current_ : best->number;
}

std::string Form::Shown(int field) const {
  const Live* live = Find(field);
  if (live == nullptr) return "";
  if (live->spec->kind != FieldKind::kOption) return live->text;
  std::string mark = std::string("[") + (live->state == live->spec->state ? kCheckMark : ' ') + "]";
  if (live->text.size() <= mark.size()) return mark.substr(0, live->text.size());
  return mark + live->text.substr(mark.size());
}

int Form::ShownAttr(int field) const {
  const Live* live = Find(field);
  if (live == nullptr) return panel_->attr;
  bool holdsCursor = field == current_ && live->spec->kind != FieldKind::kOutput;
  return holdsCursor ? panel_->cursorAttr : live->attr;
}

std::optional<std::pair<int, int>> Form::TextCursor() const {
  if (!CurrentTakesText()) return std::nullopt;
  const Live& live = *Find(current_);
  const FieldSpec& spec = *live.spec;
  std::size_t at = edited_ ? buffer_.size() : TrimRight(live.text).size();
  at = std::min(at, live.text.size() - 1);
  int cols = spec.cols;
  return std::make_pair(spec.row + static_cast<int>(at) / cols,
                        spec.col + static_cast<int>(at) % cols);
}

}  // namespace host::panels
