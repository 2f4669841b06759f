#include "gui/body/boundedbody.h"

#include "gui/body/elementtree.h"
#include "gui/body/elementtype.h"
#include "gui/body/layoutcost.h"
#include "gui/body/markupreader.h"
#include "gui/body/sheetcut.h"
#include "gui/body/tabledepth.h"
#include "gui/body/tag.h"
#include "gui/body/textonly.h"

#include <QString>
#include <QStringRef>

#include <vector>

namespace bodygate {

namespace detail {

namespace {

// How many characters past its end the layout's reader looks at to read a
// tag: a "/>" or a "<!->" at the very end of the text reads otherwise.
int const TagLookahead = 1;

// Links name style sheets to load, which no cut reaches; no body the
// program writes has one.
bool IsLink(Tag const& tag)
{
    return tag.type == Tag::Start && tag.name.exact && tag.name.text == QLatin1String("link");
}

// One reading of the markup, as MarkupReader and ElementTree follow the
// layout's reader: the tags past the bounds and the rules past the sheets'
// limits left out, what laying out the rest costs, and the text alone of
// the body (see TextOnly), should it cost more than the budget.
class Reading
{
public:
    explicit Reading(QString const& html)
        : m_html(html)
        , m_textOnly(html.size())
    {
        read();
    }

    // The markup with what is left out left out.
    QString const& bounded() const { return m_leftOut ? m_bounded : m_html; }
    // The same without the text of its style sheets, which decide nothing
    // of how its tables nest.
    QString boundedWithoutSheets() const
    {
        QString const& markup = bounded();
        if (m_sheetTexts.empty()) {
            return markup;
        }
        QString result;
        result.reserve(markup.size());
        int copied = 0;
        for (SheetText const& sheet : m_sheetTexts) {
            result.append(markup.midRef(copied, sheet.start - copied));
            copied = sheet.start + sheet.length;
        }
        result.append(markup.midRef(copied));
        return result;
    }
    QString const& textAlone() const { return m_textOnly.text(); }
    double cost() const { return m_cost.total(); }
    bool tall() const { return m_cost.tall(); }
    bool hasTables() const { return m_tree.hasTables(); }

private:
    void read()
    {
        MarkupReader reader(m_html);
        int from = 0;
        Tag tag;
        int start = 0;
        int end = 0;
        while (reader.next(from, tag, start, end)) {
            readText(from, start);
            readTag(tag, start, end);
            from = end;
        }
        readText(from, m_html.size());
        m_cost.setGridCells(m_tree.gridCells());
        if (!m_leftOut) {
            return;
        }
        m_bounded.append(m_html.midRef(m_copied));
        // The reader reads a tag that ends the text differently ("<p/>" as
        // an element named "p/"): when all that followed the last tag kept
        // was left out, a comment keeps the tag where the text goes on.
        if (m_lastKeptEnd > 0 && m_leftOutSince > 0 && m_html.size() - m_lastKeptEnd - m_leftOutSince < TagLookahead) {
            m_bounded.append(QLatin1String("<!-- -->"));
        }
    }

    void readText(int from, int to)
    {
        QStringRef const text = m_html.midRef(from, to - from);
        bool const shown = !m_tree.hidden();
        m_cost.addText(text, m_tree.tableDepth(), shown && !m_inSheet, m_tree.wrap());
        if (shown) {
            m_textOnly.addText(text);
        }
        if (m_inSheet) {
            int const kept = m_sheet.keep(text);
            m_sheetText.append(text.left(kept));
            if (kept > 0) {
                // Where the kept text stands in the bounded markup: after
                // what is copied so far, as what follows it is left out.
                m_sheetTexts.push_back(SheetText{m_bounded.size() + from - m_copied, kept});
            }
            if (kept < text.size()) {
                leaveOut(from + kept, to);
            }
        }
    }

    void readTag(Tag const& tag, int start, int end)
    {
        m_cost.addMarkup(end - start);
        ElementType type{Kind::Other, Display::Inline};
        if (tag.type != Tag::Declaration && tag.name.exact && TypeOf(tag.name.text, type)
            && (type.display != Display::Inline || tag.name.text == QLatin1String("br"))) {
            m_textOnly.breakParagraph();
        }
        if (IsLink(tag) || !m_tree.take(tag)) {
            leaveOut(start, end);
            return;
        }
        m_lastKeptEnd = end;
        m_leftOutSince = 0;
        if (tag.type != Tag::Declaration && type.display == Display::Inline && type.kind != Kind::Empty) {
            m_cost.addFormatChange();
        }
        if (tag.type == Tag::Start && m_tree.madeElement()) {
            m_cost.addElement(m_tree.opened());
            m_cost.addAttributes(tag);
            // The text after a style tag is its sheet, read at every end
            // tag that follows, up to the one that closes an element: end
            // tags that close nothing leave the text after them to the
            // sheet, which is read again at each.
            m_inSheet = tag.name.text == QLatin1String("style");
            if (m_inSheet) {
                m_sheet.start();
                m_sheetText.clear();
            }
        } else if (tag.type == Tag::End) {
            if (m_inSheet) {
                m_cost.addSheet(m_sheet.selectors(), m_sheet.characters(), WrapOf(m_sheetText) != Wrap::Normal);
                m_inSheet = !m_tree.closedElement();
            }
            if (!m_inSheet && type.display != Display::Inline) {
                m_cost.endBlock();
            }
        }
    }

    void leaveOut(int from, int to)
    {
        if (from == to) {
            return;
        }
        if (!m_leftOut) {
            m_bounded.reserve(m_html.size());
            m_leftOut = true;
        }
        m_bounded.append(m_html.midRef(m_copied, from - m_copied));
        m_copied = to;
        m_leftOutSince += to - from;
    }

    QString const& m_html;
    ElementTree m_tree;
    LayoutCost m_cost;
    TextOnly m_textOnly;
    SheetCut m_sheet;
    bool m_inSheet = false;
    QString m_sheetText; // what is kept of the sheet being read
    // The places of the texts kept of every sheet, in the bounded markup.
    struct SheetText
    {
        int start;
        int length;
    };
    std::vector<SheetText> m_sheetTexts;
    QString m_bounded;
    bool m_leftOut = false;
    int m_copied = 0;
    // The end of the last tag kept, and how much was left out after it.
    int m_lastKeptEnd = 0;
    int m_leftOutSince = 0;
};

} // namespace

} // namespace detail

double LayoutCostOf(QString const& html)
{
    return detail::Reading(html).cost();
}

BoundedBody Bounded(QString const& html, Layout layout)
{
    detail::Reading const reading(html);
    // The reading follows the layout's reader closely, not in every quirk
    // of its adding tables around cells: what it took for shallow enough is
    // read by the layout's reader itself, and where that nests tables past
    // the bound after all, only the text is kept. That reading costs less
    // than the layout of what is read, which the budget bounds; it leaves
    // the style sheets out, whose rules are tried on every element, so that
    // they are paid once, by the layout.
    if (layout == Layout::Measured) {
        return BoundedBody{reading.bounded(), reading.cost() > FarOverBudget,
                           reading.tall(),    reading.textAlone(),
                           reading.cost(),    reading.hasTables()};
    }
    if (reading.cost() <= LayoutBudget
        && (!reading.hasTables() || detail::TableDepthAsRead(reading.boundedWithoutSheets()) <= MaximumTableDepth)) {
        return BoundedBody{reading.bounded(),   false,          reading.tall(),
                           reading.textAlone(), reading.cost(), reading.hasTables()};
    }
    return BoundedBody{reading.textAlone(), true, true, reading.textAlone(), reading.cost(), false};
}

} // namespace bodygate
