#pragma once
#include <QIcon>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/report/pages.h"

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;

namespace report {

class Report;
class ReportViewer;

// A tool of a viewer's toolbar. Kind 0 is a button, kind 2 a separator.
class ViewerTool {
  public:
    int id() const { return id_; }
    void setId(int id);
    int kind() const { return kind_; }
    void setKind(int kind);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QIcon picture() const { return picture_; }
    void setPicture(const QIcon& picture);

  private:
    friend class ReportViewer;
    // After a change of kind the toolbar is made again; after one of caption or picture the
    // tool's button shows it.
    void changed();
    void shown();
    ReportViewer* owner_ = nullptr;
    int id_ = 0;
    int kind_ = 0;
    QString caption_;
    QIcon picture_;
};

// Shows the pages of a report with a toolbar: print, page turning and zoom, and whatever tools
// its owner inserts. Every click on a tool is announced through toolClick; the viewer then does
// the work of its own tools.
class ReportViewer : public QWidget {
    Q_OBJECT
  public:
    enum OwnTool {
        PrintTool = 1,
        FirstPageTool,
        PreviousPageTool,
        NextPageTool,
        LastPageTool,
        ZoomInTool,
        ZoomOutTool
    };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    int toolCount() const { return int(tools_.size()); }
    ViewerTool& tool(int position) const;
    // Inserts a button tool with a caption at a position (0 is the front).
    ViewerTool& insertTool(int position, const QString& caption);
    // The toolbar action of the tool at a position; clicking it clicks the tool.
    QAction* action(int position) const;

    // The report shown; its pages are read when the viewer is shown or refreshed.
    void setReport(std::shared_ptr<Report> report);
    std::shared_ptr<Report> report() const { return report_; }
    // Pages of a finished run, shown without their report.
    void setPages(const Pages& pages);
    const Pages& pages() const;

    int currentPage() const { return current_; }  // from 1; 0 with no pages
    void showPage(int page);
    void refresh();

  signals:
    void toolClick(report::ViewerTool& tool);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    friend class ViewerTool;
    void rebuild();
    void showTool(const ViewerTool& tool);
    void clicked(ViewerTool* tool);
    void printWithDialog();
    void drawPage();

    std::vector<std::unique_ptr<ViewerTool>> tools_;
    QList<QAction*> actions_;
    QToolBar* bar_;
    QLabel* pageInfo_;
    QAction* pageInfoAction_;
    QScrollArea* scroll_;
    QLabel* picture_;
    std::shared_ptr<Report> report_;
    Pages pages_;
    int current_ = 0;
    double zoom_ = 1.0;
};

// The engine's own preview window: a top-level window titled with the report's caption, with a
// viewer on the report's pages, from which the user prints. It discards itself when closed.
class ReportPreview : public QWidget {
    Q_OBJECT
  public:
    ReportPreview(const QString& caption, const Pages& pages);
    ReportViewer* viewer() const { return viewer_; }

  private:
    ReportViewer* viewer_;
};

// Shows a finished report in a new preview window (not modal) and returns the window.
ReportPreview* showPreview(const Report& report);

}  // namespace report
