#pragma once
#include <QHash>
#include <QPoint>
#include <QWidget>
#include <memory>

#include "designer/helpers/clsDragControls.h"
#include "platform/report/report.h"

class QButtonGroup;
class QRubberBand;
class QVBoxLayout;
class SectionArea;

// The designer control: the sections of a report layout drawn at screen scale, one band under
// another, each with its name above it and its controls in place. With the pointer chosen, a
// click selects the control under it, dragging a control moves it and dragging the handle at
// the selected control's lower right corner sizes it. With a kind of control chosen, dragging a
// rectangle on a section adds a control of that kind there (a line runs from where the drag
// starts to where it ends); a drag that encloses nothing adds nothing, and the pointer is chosen
// again. Every change goes straight into the report.
class ReportCanvas : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Pointer = -1;

    explicit ReportCanvas(QWidget* parent = nullptr);

    void setReport(std::shared_ptr<report::Report> r);
    std::shared_ptr<report::Report> report() const { return report_; }

    // Pointer, or the kind of control (report::Control::Kind) that a drag adds.
    int tool() const { return tool_; }
    void setTool(int tool);
    // The tool button of a tool.
    QWidget* toolButton(int tool) const;

    report::Control* selected() const { return selected_; }
    void select(report::Control* c);

    // The area of a section, in which its controls lie; nullptr when there is none of that name.
    QWidget* sectionArea(const QString& name) const;
    // Where a control lies on its section's area, in pixels.
    QRect controlRect(const report::Control& c) const;
    // Draws a control anew after its properties changed.
    void refresh(report::Control& c);

  signals:
    // A control was added by a drag (after it is in the report and selected).
    void controlAdded(report::Control& c);
    // The report's layout changed.
    void changed();

  private:
    friend class SectionArea;
    void pressed(SectionArea& area, QPoint at, QPoint global);
    void moved(SectionArea& area, QPoint at);
    void released(SectionArea& area, QPoint at, QPoint global);
    void place(report::Control& c);
    void restack(SectionArea& area);
    void addDragged(SectionArea& area, QPoint global);
    // The rectangle of a control in twips, as the drag helper keeps it.
    clsDragControls rectOf(const report::Control& c) const;
    SectionArea* areaOf(const report::Control& c) const;
    QString freeName(report::Control::Kind kind) const;

    std::shared_ptr<report::Report> report_;
    QButtonGroup* tools_;
    QVBoxLayout* bands_;
    QWidget* page_;
    QList<SectionArea*> areas_;
    int tool_ = Pointer;
    report::Control* selected_ = nullptr;

    // The drag in progress.
    enum class Drag { None, Add, Move, Size };
    Drag drag_ = Drag::None;
    QPoint dragFrom_, dragFromGlobal_;
    clsDragControls dragRect_;  // the control's rectangle when the drag began
    QRubberBand* band_ = nullptr;
};
