// The copy of the page editor's content kept for a page that ends: the page
// hands over each change as the stretch of text it replaced, or the whole
// text when the host asks (assets/editor/content-copy.js).
#include "editor/TesseraEditor.h"

#include "webhost/TesseraPacket.h"

namespace {

// A whole number from a report, or nothing.
std::optional<qint64> number(const TesseraDesktopControl::JSON &content, std::size_t index)
{
    return index < content.size() ? TesseraPacket::Integer(content.at(index)) : std::nullopt;
}

} // namespace

void TesseraEditor::keepGiven(const QString &html)
{
    mKept = html;
    mKeptTime = QTime::currentTime();
    // The page keeps no copy of what it was given.
    mKeptCount = -1;
    mWaitingChanges.clear();
}

bool TesseraEditor::ofPresentContent(const JSON &content) const
{
    // A report without the count is taken as it comes.
    if (!content.is_array() || content.empty()) {
        return true;
    }
    const std::optional<qint64> generation = number(content, 0);
    return !generation || *generation == mGeneration;
}

void TesseraEditor::takeHandOver(const JSON &content)
{
    if (!content.is_array() || content.empty()) {
        return;
    }
    const std::optional<qint64> count = number(content, 1);
    const std::optional<qint64> start = number(content, 2);
    const std::optional<qint64> removed = number(content, 3);
    if (content.size() == 5 && count && start && removed && content.at(4).is_string()) {
        mWaitingChanges[*count] = {*start, *removed,
                                   QString::fromStdString(content.at(4).get<std::string>())};
        applyWaitingChanges(true);
        return;
    }
    // The page holds no copy to build on.
    askForWholeContent();
}

void TesseraEditor::applyWaitingChanges(bool mayAsk)
{
    while (mKeptCount >= 0 && !mWaitingChanges.empty()) {
        const auto next = mWaitingChanges.begin();
        if (next->first <= mKeptCount) {
            mWaitingChanges.erase(next);
            continue;
        }
        if (next->first != mKeptCount + 1) {
            break;
        }
        const Change &change = next->second;
        if (change.Start < 0 || change.Removed < 0 || change.Start + change.Removed > mKept.size()) {
            mKeptCount = -1;
            break;
        }
        mKept.replace(change.Start, change.Removed, change.Inserted);
        mKeptCount = next->first;
        mKeptTime = QTime::currentTime();
        mWaitingChanges.erase(next);
    }
    // A change missing before those that came: the whole text takes their
    // place. The page's count goes on with every hand-over, so a whole text
    // that came passed every change before it.
    if (mayAsk && !mWaitingChanges.empty()) {
        askForWholeContent();
    }
}

void TesseraEditor::askForWholeContent()
{
    if (mWholeAsked || !isReady()) {
        return;
    }
    mWholeAsked = true;
    // The text the history took at its last step, which the page editor
    // keeps while nothing changes.
    ExecuteJavaScriptLater(
        QStringLiteral("contentCopy.whole(editor.getContents(true));"),
        [this](const std::optional<QString> &answer) {
            mWholeAsked = false;
            const qsizetype first = answer ? answer->indexOf(QLatin1Char(';')) : -1;
            const qsizetype second = first >= 0 ? answer->indexOf(QLatin1Char(';'), first + 1) : -1;
            if (second < 0) {
                return;
            }
            bool generationRead = false;
            bool countRead = false;
            const qint64 generation =
                QStringView(*answer).left(first).toLongLong(&generationRead);
            const qint64 count =
                QStringView(*answer).mid(first + 1, second - first - 1).toLongLong(&countRead);
            if (!generationRead || !countRead || generation != mGeneration) {
                // Of content replaced since: asked again, now that the page
                // has run the replacement, which came before.
                if (generationRead && generation < mGeneration && mKeptCount < 0) {
                    QMetaObject::invokeMethod(this, [this] { askForWholeContent(); },
                                              Qt::QueuedConnection);
                }
                return;
            }
            mKept = answer->mid(second + 1);
            mKeptCount = count;
            mKeptTime = QTime::currentTime();
            applyWaitingChanges(false);
        });
}
