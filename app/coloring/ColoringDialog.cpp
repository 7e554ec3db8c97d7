/*
 * Hands a question straight to the presenter when one is set, and otherwise parks it in a single
 * process-wide slot until Answer consumes it or Reset discards it. Setting a presenter later does
 * not forward a question already parked, and Reset leaves the presenter in place.
 */
#include "app/coloring/ColoringDialog.h"

#include "engine/core/Log.h"

namespace app {

namespace {

struct State {
  ColoringDialog::Presenter presenter;
  ColoringDialog::Question pending;
  bool isPending = false;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

void ColoringDialog::Ask(Question question) {
  engine::Log::Info(QStringLiteral("dialog: %1").arg(question.text));
  State& state = Shared();
  if (state.presenter) {
    state.presenter(std::move(question));
    return;
  }
  // Like the app's popup, a new question replaces one still waiting; its callback is dropped.
  state.pending = std::move(question);
  state.isPending = true;
}

void ColoringDialog::SetPresenter(Presenter presenter) { Shared().presenter = std::move(presenter); }

bool ColoringDialog::IsPending() { return Shared().isPending; }

const ColoringDialog::Question& ColoringDialog::Pending() { return Shared().pending; }

void ColoringDialog::Answer(bool yes) {
  State& state = Shared();
  if (!state.isPending) return;
  // The slot is emptied before the callback runs, so a follow-up question asked from inside the
  // callback stays pending instead of being wiped afterwards.
  Question question = std::move(state.pending);
  state.pending = {};
  state.isPending = false;
  if (question.answered) question.answered(yes);
}

void ColoringDialog::Reset() {
  Shared().pending = {};
  Shared().isPending = false;
}

}  // namespace app
