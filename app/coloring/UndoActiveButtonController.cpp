/*
 * Links a button to the canvas's undo and falls back to a yes-or-no question once no step is left.
 * A yes clears the canvas but keeps its start image; a no leaves the page as it is.
 */
#include "app/coloring/UndoActiveButtonController.h"

#include "app/coloring/ColoringDialog.h"
#include "engine/core/Log.h"
#include "engine/ui/ButtonRef.h"

namespace app {

void UndoActiveButtonController::Awake() {
  if (!canvas) engine::Log::Error(QStringLiteral("you have to provide link to the Canvas for this component"));
  if (button) engine::ui::ButtonRef(button).OnClick(this, [this] { Clicked(); });
}

void UndoActiveButtonController::Clicked() {
  if (!canvas) return;
  if (canvas->CanUndo()) {
    canvas->Undo();
    return;
  }
  engine::Log::Warning(QStringLiteral("don't have undo"));
  // The canvas may be gone by the time the answer comes, so the lambda holds its own guarded
  // pointer.
  QPointer<DrawingCanvas> target = canvas;
  ColoringDialog::Ask({ColoringDialog::Icon::None, NoUndoTitle, NoUndoText, QStringLiteral("Yes"), QStringLiteral("No"),
                       [target](bool yes) {
                         if (yes && target) target->ClearCanvas(DrawingCanvas::StartImage::Keep);
                       }});
}

}  // namespace app
