// Laying out sections and paginating a run.
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/print/imagetarget.h"
#include "platform/report/measure.h"
#include "platform/report/report.h"

namespace report {

namespace {

// Tolerance in twips for comparing positions. They are sums of doubles, so a band ending exactly
// at the page bottom could otherwise miss by a rounding error and be pushed to the next page.
constexpr double kEps = 0.01;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Room between the frame of a bordered or filled text box and its text.
constexpr double kInset = 30;

// Turns a line weight into points: weight 3 gives 1.5. Zero and negative weights give 0.5, the
// same as weight 1.
double penPoints(double weight) { return weight <= 0 ? 0.5 : weight * 0.5; }

// A laid-out stretch of a report: items relative to its top-left corner, its height, and where
// it may be broken across pages. An atom is a stretch that no break may pass through.
struct Block {
    double height = 0;
    QList<PageItem> items;
    // Pairs of top and bottom, measured like the items from the top of the block.
    QList<std::pair<double, double>> atoms;
    // Candidate breaks in no set order; those inside an atom are sorted out later by allowedCuts.
    QList<double> cuts;

    // Stacks b below what is already here. Items, atoms and cuts are moved by the old height, so
    // height may grow only after all three are copied.
    void append(const Block& b) {
        for (PageItem i : b.items) {
            i.rect.translate(0, height);
            i.line.translate(0, height);
            items.append(i);
        }
        for (const auto& a : b.atoms) atoms.append({a.first + height, a.second + height});
        for (double c : b.cuts) cuts.append(c + height);
        height += b.height;
    }
    // Break positions that cut through no atom, ascending.
    QList<double> allowedCuts() const {
        // A cut on the edge of an atom is allowed, only one strictly inside is dropped: with an
        // atom from 0 to 300, a cut at 150 goes and one at 300 stays.
        QList<double> out;
        for (double c : cuts) {
            bool inside = false;
            for (const auto& a : atoms)
                if (a.first < c - kEps && c < a.second - kEps) inside = true;
            if (!inside) out.append(c);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    bool hasItemsFrom(double y) const {
        return std::any_of(items.begin(), items.end(),
                           [&](const PageItem& i) { return i.top() >= y - kEps; });
    }
};

}  // namespace

// Runs reports: lays out their sections row by row and places the bands on pages.
class Runner {
  public:
    void run(Report& r);

  private:
    void bands(Report& r, const std::function<void(const Block&)>& sink);
    Block layoutSection(const Section& s, Report& owner);
    Block runSubReport(Report& sub, Report& owner);
    void textItems(const TextControl& c, Report& owner, double top, double h, QList<PageItem>& out) const;

    // Pagination of the report being run.
    void newPage();
    void finishPage();
    void put(const Block& b, double atY, double from, double to);
    void place(const Block& b);

    Report* report_ = nullptr;
    // Pages finished so far; page_ is the one being filled and joins them in finishPage.
    Pages pages_;
    Page page_;
    bool open_ = false;
    // Measured from the top edge of the paper: y_ is where the next band goes, the other two bound
    // the space between page header and page footer.
    double y_ = 0, bodyTop_ = 0, bodyBottom_ = 0;
    Block footer_;
};

// ---------------------------------------------------------------------------------------------
// Layout

void Runner::textItems(const TextControl& c, Report& owner, double top, double h,
                       QList<PageItem>& out) const {
    // layoutSection works out the same text and inset to find the height of a growing control.
    // Both places must change together, or the measured height no longer fits the lines drawn
    // here.
    const QString s = c.kind() == Control::TextBox && !c.dataField.isEmpty()
                          ? formatValue(owner.fields().value(c.dataField), c.outputFormat)
                          : c.text;
    const double inset = (c.border || c.backColor.isValid()) ? kInset : 0;
    // The box goes in before the text, so that a reader drawing the items in order does not paint
    // the fill over the words.
    if (c.border || c.backColor.isValid()) {
        PageItem box;
        box.kind = PageItem::Box;
        box.control = c.name();
        box.rect = QRectF(c.left, top, c.width, h);
        box.fill = c.backColor;
        box.color = c.border ? c.borderColor : QColor();
        out.append(box);
    }
    const double lh = lineHeightTwips(c.font);
    const QStringList lines = wrapText(s, c.font, c.width - 2 * inset);
    int n = int(lines.size());
    // A control that may not grow shows only the lines that fit whole, but at least one: a height
    // of 500 with lines of 240 gives two. A growing control already comes with the height it
    // needs.
    if (!c.canGrow) n = std::min(n, std::max(1, int(std::floor((h + kEps) / lh))));
    for (int i = 0; i < n; ++i) {
        // An empty line makes no item but keeps its place, as the position comes from the index i.
        if (lines[i].isEmpty()) continue;
        const double w = textWidthTwips(lines[i], c.font);
        const double boxLeft = c.left + inset, boxWidth = c.width - 2 * inset;
        double x = boxLeft;
        if (c.align == Align::Right)
            x = boxLeft + boxWidth - w;
        else if (c.align == Align::Center)
            x = boxLeft + (boxWidth - w) / 2;
        PageItem t;
        t.kind = PageItem::Text;
        t.control = c.name();
        t.rect = QRectF(x, top + i * lh, w, lh);
        t.text = lines[i];
        t.font = c.font;
        t.color = c.foreColor;
        out.append(t);
    }
}

// Works in three steps: find each visible control's new height, derive how far the controls below
// it move, then emit the items at their final places. Sub-reports run in the first step, because
// their height is known only afterwards. A hidden section gives an empty block of height 0.
Block Runner::layoutSection(const Section& s, Report& owner) {
    Block b;
    if (!s.visible) return b;
    struct Placed {
        Control* c;
        double newHeight;
        Block sub;
    };
    std::vector<Placed> placed;
    bool splittable = false;
    for (const auto& cp : s.controls()) {
        Control* c = cp.get();
        if (!c->visible) continue;
        Placed p{c, c->height, {}};
        if (c->kind() == Control::Label || c->kind() == Control::TextBox) {
            auto* t = static_cast<TextControl*>(c);
            if (t->canGrow) {
                const QString text = t->kind() == Control::TextBox && !t->dataField.isEmpty()
                                         ? formatValue(owner.fields().value(t->dataField), t->outputFormat)
                                         : t->text;
                const double inset = (t->border || t->backColor.isValid()) ? kInset : 0;
                const double need =
                    wrapText(text, t->font, t->width - 2 * inset).size() * lineHeightTwips(t->font);
                // Text only makes a control taller; a short text keeps the designed height.
                p.newHeight = std::max(c->height, need);
            }
        } else if (c->kind() == Control::SubReport) {
            auto* sr = static_cast<SubReport*>(c);
            if (Report* sub = sr->report()) {
                p.sub = runSubReport(*sub, owner);
                p.newHeight = p.sub.height;
                splittable = true;
            } else {
                // Without a report the control collapses, and what lies below it moves up by its
                // designed height.
                p.newHeight = 0;
            }
        }
        placed.push_back(std::move(p));
    }

    // A control that grows or shrinks moves the controls that lie below it.
    double maxOrigBottom = 0, maxNewBottom = 0;
    // Compares designed positions, not moved ones, so the order of the controls does not matter.
    // Example: a text box from 0 to 300 grows to 500, so a label with its top at 300 moves down by
    // 200, while one with its top at 100 stays.
    std::vector<double> shift(placed.size(), 0.0);
    for (size_t j = 0; j < placed.size(); ++j) {
        for (size_t i = 0; i < placed.size(); ++i) {
            if (i == j) continue;
            const double delta = placed[i].newHeight - placed[i].c->height;
            if (delta != 0 && placed[i].c->top + placed[i].c->height <= placed[j].c->top + kEps)
                shift[j] += delta;
        }
    }
    for (size_t j = 0; j < placed.size(); ++j) {
        maxOrigBottom = std::max(maxOrigBottom, placed[j].c->top + placed[j].c->height);
        maxNewBottom = std::max(maxNewBottom, placed[j].c->top + shift[j] + placed[j].newHeight);
    }
    // Keeps the blank space designed below the lowest control: a section of 600 whose lowest
    // control ends at 500 and now ends at 700 becomes 800 high. The other bound covers controls
    // that reach past the section's designed height.
    b.height = placed.empty() ? s.height : std::max(maxNewBottom, s.height + maxNewBottom - maxOrigBottom);
    b.cuts = {0, b.height};
    // Without a sub-report the section is one atom, so a break can fall only before or after it.
    if (!splittable) b.atoms.append({0, b.height});

    for (size_t j = 0; j < placed.size(); ++j) {
        Control* c = placed[j].c;
        const double top = c->top + shift[j];
        const double h = placed[j].newHeight;
        switch (c->kind()) {
            case Control::Label:
            case Control::TextBox:
                textItems(*static_cast<TextControl*>(c), owner, top, h, b.items);
                break;
            case Control::Picture: {
                auto* p = static_cast<Picture*>(c);
                // A missing picture draws nothing, yet its box has already counted towards the
                // section height.
                if (p->picture.isNull()) break;
                PageItem item;
                item.kind = PageItem::Picture;
                item.control = c->name();
                QRectF area(c->left, top, c->width, h);
                QImage img = p->picture;
                if (p->sizeMode == Picture::Zoom) {
                    // Scales the picture to the largest size that fits and centres it: 200 by 100
                    // pixels in a box of 1000 by 1000 becomes 1000 by 500, with 250 free above and
                    // below.
                    QSizeF fit = QSizeF(img.size()).scaled(area.size(), Qt::KeepAspectRatio);
                    area = QRectF(area.center() - QPointF(fit.width() / 2, fit.height() / 2), fit);
                } else if (p->sizeMode == Picture::Clip) {
                    // The picture at its own size (96 pixels to the inch), cut at the box's edges.
                    const double perPixel = kTwipsPerInch / 96;
                    // Only whole pixels are kept, and the area shrinks to match so the picture is
                    // not stretched. At 15 twips a pixel, a box 1510 wide shows 100 pixels and the
                    // item is 1500 wide.
                    const int w = std::min(img.width(), int(area.width() / perPixel));
                    const int hh = std::min(img.height(), int(area.height() / perPixel));
                    img = img.copy(0, 0, w, hh);
                    area.setSize(QSizeF(w * perPixel, hh * perPixel));
                }
                item.rect = area;
                item.picture = img;
                b.items.append(item);
                break;
            }
            case Control::Line: {
                auto* l = static_cast<Line*>(c);
                PageItem item;
                item.kind = PageItem::Line;
                item.control = c->name();
                // The end points are stored on their own, so the shift must be added to both y
                // values here; top is not used.
                item.line = QLineF(l->x1, l->y1 + shift[j], l->x2, l->y2 + shift[j]);
                item.color = l->color;
                item.weight = penPoints(l->weight);
                item.dashed = l->dashed;
                b.items.append(item);
                break;
            }
            case Control::Shape: {
                auto* sh = static_cast<Shape*>(c);
                PageItem item;
                item.kind = PageItem::Box;
                item.control = c->name();
                item.rect = QRectF(c->left, top, c->width, h);
                item.color = sh->lineColor;
                item.fill = sh->fillColor;
                item.weight = penPoints(sh->lineWeight);
                b.items.append(item);
                break;
            }
            case Control::SubReport: {
                const Block& sub = placed[j].sub;
                // The sub-report's items count from its own corner and move by the control's left
                // and top. Its atoms and cuts are vertical only and move by top.
                for (PageItem i : sub.items) {
                    i.rect.translate(c->left, top);
                    i.line.translate(c->left, top);
                    b.items.append(i);
                }
                for (const auto& a : sub.atoms) b.atoms.append({a.first + top, a.second + top});
                for (double cut : sub.cuts) b.cuts.append(cut + top);
                break;
            }
        }
        // In a section that may be split, each other control becomes an atom of its own with cuts
        // at its edges. Lines add neither, so a long vertical line does not keep the section
        // together.
        if (splittable && c->kind() != Control::SubReport && c->kind() != Control::Line) {
            b.atoms.append({top, top + h});
            b.cuts.append(top);
            b.cuts.append(top + h);
        }
    }
    return b;
}

// Reads the data and hands each band to sink in print order, laid out at that moment with the
// current field values. Page headers and footers are passed over here; newPage lays them out.
void Runner::bands(Report& r, const std::function<void(const Block&)>& sink) {
    std::vector<const Section*> headers, footers;
    const Section* reportHeader = nullptr;
    const Section* reportFooter = nullptr;
    const Section* detail = nullptr;
    for (const auto& s : r.sections()) {
        switch (s->kind()) {
            case Section::ReportHeader:
                reportHeader = s.get();
                break;
            case Section::ReportFooter:
                reportFooter = s.get();
                break;
            case Section::GroupHeader:
                headers.push_back(s.get());
                break;
            case Section::GroupFooter:
                footers.push_back(s.get());
                break;
            case Section::Detail:
                detail = s.get();
                break;
            default:
                break;
        }
    }
    // Footers are laid out innermost first: the footer of group k is the (n-1-k)th.
    auto footerOf = [&](size_t k) -> const Section* {
        // With three groups and three footers, group 0 gets footers[2] and group 2 gets
        // footers[0]. If there are fewer footers than headers, the outer groups go without and get
        // null, which emitSection skips.
        const size_t n = headers.size();
        if (k >= n || n - 1 - k >= footers.size()) return nullptr;
        return footers[n - 1 - k];
    };
    auto emitSection = [&](const Section* s) {
        if (s) sink(layoutSection(*s, r));
    };

    emitSection(reportHeader);
    // A report without fields prints each group header, the detail and the footers once and never
    // calls FetchData. Fields must therefore exist by the time DataInitialize returns.
    if (r.fields().isEmpty()) {
        for (const Section* h : headers) emitSection(h);
        emitSection(detail);
        for (size_t k = headers.size(); k-- > 0;) emitSection(footerOf(k));
    } else {
        QList<QVariant> last;
        bool first = true;
        for (;;) {
            // Starts as true, so a FetchData that leaves it alone ends the loop.
            bool eof = true;
            r.FetchData(eof);
            if (eof) break;
            QList<QVariant> values;
            for (const Section* h : headers) values.append(r.fields().value(h->groupField));
            // The outermost group whose value changed; it and all groups inside it close and
            // reopen. Going from (North, A) to (North, B) gives 1 and touches only the inner
            // group; (South, A) gives 0 and restarts both. With no change it equals the group
            // count, so neither loop runs. The first row keeps 0 and opens every group.
            size_t level = 0;
            if (!first) {
                level = headers.size();
                for (size_t k = 0; k < headers.size(); ++k)
                    if (values[k] != last[k]) {
                        level = k;
                        break;
                    }
                for (size_t k = headers.size(); k-- > level;) emitSection(footerOf(k));
            }
            for (size_t k = level; k < headers.size(); ++k) emitSection(headers[k]);
            emitSection(detail);
            first = false;
            last = values;
        }
        // Closes the groups still open after the last row. With no rows none was opened, so only
        // the report header and footer are printed.
        if (!first)
            for (size_t k = headers.size(); k-- > 0;) emitSection(footerOf(k));
    }
    emitSection(reportFooter);
}

// Runs the sub-report from the start each time the owner's section is laid out and stacks its
// bands into one block without pages. The parent is set first so that ReportStart can already
// reach it.
Block Runner::runSubReport(Report& sub, Report& owner) {
    sub.parent_ = &owner;
    sub.ReportStart();
    sub.DataInitialize();
    // A heading of the sub-report (its report header) stays on the page of the band after it.
    bool heading = false;
    for (const auto& s : sub.sections())
        if (s->kind() == Section::ReportHeader && s->visible && s->height > 0) heading = true;
    Block out;
    int band = 0;
    bands(sub, [&](const Block& b) {
        out.append(b);
        // Once the second band is in, everything so far becomes one atom. A header of 400 and a
        // band of 300 give an atom from 0 to 700, which rules out the cut at 400.
        if (++band == 2 && heading) out.atoms.append({0, out.height});
    });
    sub.ReportEnd();
    return out;
}

// ---------------------------------------------------------------------------------------------
// Pages

void Runner::put(const Block& b, double atY, double from, double to) {
    for (PageItem i : b.items) {
        const double t = i.top();
        if (t < from - kEps || t >= to - kEps) continue;
        i.rect.translate(report_->leftMargin, atY - from);
        i.line.translate(report_->leftMargin, atY - from);
        page_.items.append(i);
    }
}

// The page footer is laid out here, at the start of the page, because its height decides where the
// body ends. It is kept in footer_ until finishPage places it.
void Runner::newPage() {
    if (open_) finishPage();
    Report& r = *report_;
    page_ = Page{};
    page_.size = r.paperSize;
    Block header, footer;
    for (const auto& s : r.sections()) {
        if (s->kind() == Section::PageHeader) header = layoutSection(*s, r);
        if (s->kind() == Section::PageFooter) footer = layoutSection(*s, r);
    }
    put(header, r.topMargin, 0, kInfinity);
    bodyTop_ = y_ = r.topMargin + header.height;
    bodyBottom_ = r.paperSize.height() - r.bottomMargin - footer.height;
    footer_ = footer;
    open_ = true;
}

void Runner::finishPage() {
    put(footer_, bodyBottom_, 0, kInfinity);
    pages_.append(page_);
    open_ = false;
}

// Places a block at y_, carrying on over as many pages as it needs; offset is how much of it is
// already placed.
void Runner::place(const Block& b) {
    const QList<double> cuts = b.allowedCuts();
    double offset = 0;
    for (;;) {
        const double remaining = b.height - offset;
        if (y_ + remaining <= bodyBottom_ + kEps) {
            put(b, y_, offset, kInfinity);
            y_ += remaining;
            return;
        }
        const double avail = bodyBottom_ - y_;
        double cut = -1;
        // The cuts ascend, so the last match is the lowest break that still fits. Requiring it to
        // lie beyond offset makes each round move forward.
        for (double c : cuts)
            if (c > offset + kEps && c <= offset + avail + kEps) cut = c;
        if (cut < 0) {
            // Nothing fits below the earlier bands, so the block gets a fresh page with offset
            // unchanged. There y_ equals bodyTop_, so this branch cannot repeat without progress.
            if (y_ > bodyTop_ + kEps) {
                newPage();
                continue;
            }
            if (avail <= kEps) {  // a page without room for anything: put it all here
                put(b, y_, offset, kInfinity);
                y_ += remaining;
                return;
            }
            // Even an empty page is too short for the next atom, so it is broken at the page
            // bottom. A block of 1000 on a body of 600 is cut at 600, and items starting below
            // that follow on the next page.
            cut = offset + avail;
        }
        put(b, y_, offset, cut);
        // Trailing blank space does not open a new page; without this check a report could end
        // with an empty one.
        if (!b.hasItemsFrom(cut)) {  // only blank space is left
            y_ += cut - offset;
            return;
        }
        newPage();
        offset = cut;
    }
}

// ReportStart and DataInitialize come before newPage, since laying out the page header already
// reads fields and margins. The pages are handed over before ReportEnd, so it can use them. A
// report without any bands still yields one page.
void Runner::run(Report& r) {
    report_ = &r;
    r.pages_.clear();
    r.ReportStart();
    r.DataInitialize();
    newPage();
    bands(r, [&](const Block& b) { place(b); });
    finishPage();
    r.pages_ = pages_;
    r.ReportEnd();
}

void Report::run() {
    // A new Runner for each run starts with no pages and no open page left from an earlier one.
    Runner runner;
    runner.run(*this);
}

}  // namespace report
