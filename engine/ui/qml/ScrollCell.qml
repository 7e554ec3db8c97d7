import QtQuick
import Plumvale.Engine.Ui

// The root of a recycling list's delegate: tells the objects inside it which row they show
// (ScrollCellIndex) and when the view has taken them back into its pool (ScrollCellReturn).
ScrollCellBase {
    required property int index
    cellIndex: index
    ListView.onPooled: pool()
    ListView.onReused: reuse()
    GridView.onPooled: pool()
    GridView.onReused: reuse()
}
