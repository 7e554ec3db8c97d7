#pragma once

#include <QString>
#include <functional>

namespace app {

// The colouring screen's questions and notes, asked through the app's two-button popup. The
// screen only says what to ask; who draws the popup is set once by the app (the shared UI
// utilities), and until then the question waits here to be answered, so the screen's flows can
// be driven without a popup on screen.
class ColoringDialog {
 public:
  enum class Icon { None, Warning };

  struct Question {
    Icon icon = Icon::None;
    QString title;
    QString text;
    QString yes;
    QString no;  // empty: a note with one button
    // Called with true for the first button, false for the second; may be empty.
    std::function<void(bool)> answered;
  };

  using Presenter = std::function<void(Question)>;

  static void Ask(Question question);
  static void SetPresenter(Presenter presenter);

  // The question waiting for an answer when no presenter is set.
  static bool IsPending();
  static const Question& Pending();
  // Answers the waiting question (a tap on its first or second button).
  static void Answer(bool yes);
  static void Reset();
};

}  // namespace app
