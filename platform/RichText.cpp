/*
 * Converts between RTF and a QTextDocument. TRtfReader walks the input byte by byte. Braces push
 * and pop a TGroupState, control words change the format or the destination, and text bytes gather
 * into a run of one character format. Bytes are decoded by the code page of the run's font, and
 * the run is inserted through a QTextCursor whenever the format changes, a paragraph starts or the
 * input ends. Font and colour tables fill maps that later formats refer to by number. TRtfWriter
 * first collects every font and colour of the document into tables, then writes one group per text
 * fragment, escaping every character that RTF or the code page cannot carry as it is.
 */
#include "platform/RichText.h"

#include "platform/CodePageDecoder.h"
#include "platform/Cp1252.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Where the text of a group goes. A nested table's properties hold no text but end its rows.
enum class TDestination { Text, FontTable, ColorTable, NestedTableProperties, Skip };

// The character formatting that a run of text carries.
struct TCharFormat {
    // Sizes are kept in half points, as \fs gives them: 24 is 12 pt.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;
    // -1 stands for no font number; CharFormat then sets no family.
    int font = -1;
    // Colour 0 sets no foreground, so the text keeps the document's own colour.
    int color = 0;

    // StartRun compares formats to tell whether a new run must begin.
    bool operator==(const TCharFormat&) const = default;
};

// What a group inherits from its parent and loses at its end.
struct TGroupState {
    TCharFormat format;
    int unicodeSkip = 1;
    TDestination destination = TDestination::Text;
};

// Destinations whose text is never shown.
bool IsSkippedDestination(std::string_view word)
{
    // Control words that are not known are ignored, but their group's text still shows. Only these
    // words, and panose and falt in the font table, switch a group to Skip.
    static constexpr std::array<std::string_view, 41> skipped{"stylesheet",
                                                              "info",
                                                              "pict",
                                                              "header",
                                                              "headerl",
                                                              "headerr",
                                                              "headerf",
                                                              "footer",
                                                              "footerl",
                                                              "footerr",
                                                              "footerf",
                                                              "footnote",
                                                              "object",
                                                              "fldinst",
                                                              "listtable",
                                                              "listoverridetable",
                                                              "rsidtbl",
                                                              "generator",
                                                              "xmlnstbl",
                                                              "themedata",
                                                              "colorschememapping",
                                                              "datastore",
                                                              "latentstyles",
                                                              "pgdsctbl",
                                                              "filetbl",
                                                              "revtbl",
                                                              "annotation",
                                                              "atnid",
                                                              "author",
                                                              "operator",
                                                              "title",
                                                              "subject",
                                                              "keywords",
                                                              "comment",
                                                              "doccomm",
                                                              "txe",
                                                              "bkmkstart",
                                                              "bkmkend",
                                                              "nonshppict",
                                                              "userprops",
                                                              "nonesttables"};
    return std::find(skipped.begin(), skipped.end(), word) != skipped.end();
}

// -1 for any character that is not a hex digit, which ends a \' escape.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads one RTF text into a document, run by run.
class TRtfReader {
public:
    TRtfReader(std::string_view input, QTextDocument& document) : input_(input), cursor_(&document) {}

    void Read()
    {
        while (pos_ < input_.size()) {
            const char c = input_[pos_++];
            switch (c) {
            case '{':
                OpenGroup();
                break;
            case '}':
                CloseGroup();
                break;
            case '\\':
                ReadControl();
                break;
            // Bare line breaks in RTF are not text; paragraphs come from \par or from a backslash
            // before a line break.
            case '\r':
            case '\n':
                break;
            default:
                Character(static_cast<unsigned char>(c));
                break;
            }
        }
        // Text still gathered goes into the document once the input ends, even if some groups were
        // never closed.
        Flush();
    }

private:
    // Limits on the group depth, on the letters of a word that are kept, and on the digits of a
    // parameter that are counted.
    static constexpr std::size_t MaxDepth = 4096;
    static constexpr std::size_t MaxWord = 32;
    static constexpr int MaxDigits = 10;

    void OpenGroup()
    {
        pendingSkip_ = 0;
        starred_ = false;
        // Beyond MaxDepth, groups are only counted, not stacked. Formatting inside them changes
        // the enclosing state, and their closing braces just count back down.
        if (stack_.size() >= MaxDepth) {
            ++overflow_;
            return;
        }
        stack_.push_back(state_);
    }

    void CloseGroup()
    {
        pendingSkip_ = 0;
        starred_ = false;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        // A closing brace at the top level, with nothing to pop, is ignored.
        if (stack_.empty())
            return;
        // A font entry may end with its group instead of a semicolon.
        if (state_.destination == TDestination::FontTable)
            EndFontEntry();
        state_ = stack_.back();
        stack_.pop_back();
    }

    void ReadControl()
    {
        if (pos_ >= input_.size())
            return;
        const char c = input_[pos_];
        // Letters start a control word; any other character after the backslash is a control
        // symbol of one character.
        if (IsLetter(c)) {
            ReadControlWord();
            return;
        }
        ++pos_;
        switch (c) {
        case '\'':
            ReadHexEscape();
            break;
        case '\\':
        case '{':
        case '}':
            Character(static_cast<unsigned char>(c));
            break;
        case '~':
            Unicode(0x00A0);
            break;
        case '_':
            Unicode(0x2011);
            break;
        case '*':
            // Of the destinations marked so, only a nested table's properties mean something here.
            starred_ = state_.destination == TDestination::Text;
            state_.destination = TDestination::Skip;
            break;
        case '\r':
        case '\n':
            Paragraph();
            break;
        case '-':
            Unicode(0x00AD);
            break;
        default:
            break;
        }
    }

    void ReadControlWord()
    {
        const std::size_t start = pos_;
        while (pos_ < input_.size() && IsLetter(input_[pos_]))
            ++pos_;
        // The whole word is consumed, but only its first MaxWord letters are compared.
        const std::string_view word = input_.substr(start, std::min(pos_ - start, MaxWord));
        bool hasParameter = false;
        bool negative = false;
        std::int64_t parameter = 0;
        // A minus counts only when a digit follows it; otherwise it stays in the input and is read
        // as text.
        if (pos_ < input_.size() && input_[pos_] == '-' && pos_ + 1 < input_.size() && IsDigit(input_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < input_.size() && IsDigit(input_[pos_])) {
            // Only the first ten digits count and the rest are consumed, so an overlong parameter
            // is clamped below instead of wrapping: 99999999999 counts as 9999999999 and becomes
            // INT32_MAX.
            if (digits++ < MaxDigits)
                parameter = parameter * 10 + (input_[pos_] - '0');
            hasParameter = true;
            ++pos_;
        }
        // One space after a control word belongs to the word, not to the text.
        if (pos_ < input_.size() && input_[pos_] == ' ')
            ++pos_;
        parameter = std::clamp<std::int64_t>(negative ? -parameter : parameter, INT32_MIN, INT32_MAX);
        ControlWord(word, hasParameter, static_cast<int>(parameter));
    }

    void ReadHexEscape()
    {
        int value = 0;
        int count = 0;
        // At most two hex digits are read: \'e gives 0x0E, and \' with no digit adds nothing.
        while (count < 2 && pos_ < input_.size() && HexValue(input_[pos_]) >= 0) {
            value = value * 16 + HexValue(input_[pos_]);
            ++pos_;
            ++count;
        }
        if (count > 0)
            Character(static_cast<unsigned char>(value));
    }

    void ControlWord(std::string_view word, bool hasParameter, int parameter)
    {
        if (word == "bin") {
            // Binary data of the given length follows; it is never text.
            const std::size_t length = hasParameter && parameter > 0 ? static_cast<std::size_t>(parameter) : 0;
            // A length past the end of the input stops at the end.
            pos_ += std::min(length, input_.size() - pos_);
            return;
        }
        // Every word except \bin ends the \* mark, so only the word right after \* counts as
        // starred.
        const bool starred = std::exchange(starred_, false);
        if (starred && word == "nesttableprops")
            state_.destination = TDestination::NestedTableProperties;
        // In a nested table's properties only \nestrow matters: it breaks the paragraph even
        // though the group's own text is never shown.
        if (state_.destination == TDestination::NestedTableProperties) {
            if (word == "nestrow")
                Paragraph(TDestination::NestedTableProperties);
            return;
        }
        if (state_.destination == TDestination::Skip)
            return;
        // A toggle without a parameter, or with a nonzero one, turns the format on; \b0 turns it
        // off.
        const bool on = !hasParameter || parameter != 0;
        if (state_.destination == TDestination::FontTable) {
            // \f starts an entry and \fcharset gives its code page. Embedded panose and alternate
            // names go to Skip, so their text does not join the font's name.
            if (word == "f") {
                fontNumber_ = parameter;
                fontCharset_ = -1;
            } else if (word == "fcharset" && hasParameter)
                fontCharset_ = parameter;
            else if (IsSkippedDestination(word) || word == "panose" || word == "falt")
                state_.destination = TDestination::Skip;
            return;
        }
        if (state_.destination == TDestination::ColorTable) {
            if (word == "red")
                SetColorComponent(0, parameter);
            else if (word == "green")
                SetColorComponent(1, parameter);
            else if (word == "blue")
                SetColorComponent(2, parameter);
            return;
        }
        if (word == "u") {
            Unicode(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter));
            pendingSkip_ = state_.unicodeSkip;
            return;
        }
        pendingSkip_ = 0;
        if (word == "par" || word == "row" || word == "nestrow")
            Paragraph();
        else if (word == "cell" || word == "nestcell")
            Unicode(u'\t');
        else if (word == "line")
            Unicode(0x2028);
        else if (word == "tab")
            Unicode(u'\t');
        else if (word == "b")
            state_.format.bold = on;
        else if (word == "i")
            state_.format.italic = on;
        else if (word == "ul")
            state_.format.underline = on;
        else if (word == "ulnone")
            state_.format.underline = false;
        else if (word == "plain")
            state_.format = TCharFormat{.font = defaultFont_};
        else if (word == "fs" && hasParameter && parameter > 0)
            state_.format.halfPoints = std::min(parameter, 3276);
        else if (word == "f" && hasParameter)
            state_.format.font = parameter;
        else if (word == "deff" && hasParameter) {
            // \deff also sets the current font, so text before any \f uses the default font.
            defaultFont_ = parameter;
            state_.format.font = parameter;
        } else if (word == "cf" && hasParameter)
            state_.format.color = parameter;
        else if (word == "ansicpg" && hasParameter)
            documentCodePage_ = parameter;
        else if (word == "uc" && hasParameter && parameter >= 0)
            state_.unicodeSkip = std::min(parameter, 16);
        else if (word == "fonttbl")
            state_.destination = TDestination::FontTable;
        else if (word == "colortbl") {
            // A colour table replaces any earlier one, and its first entry starts empty.
            state_.destination = TDestination::ColorTable;
            colors_.clear();
            colorEntry_ = {};
        } else if (word == "emdash")
            Unicode(0x2014);
        else if (word == "endash")
            Unicode(0x2013);
        else if (word == "bullet")
            Unicode(0x2022);
        else if (word == "lquote")
            Unicode(0x2018);
        else if (word == "rquote")
            Unicode(0x2019);
        else if (word == "ldblquote")
            Unicode(0x201C);
        else if (word == "rdblquote")
            Unicode(0x201D);
        else if (IsSkippedDestination(word))
            state_.destination = TDestination::Skip;
    }

    // One byte of text in the code page of the run's font.
    void Character(unsigned char byte)
    {
        // Shown text ends a \* mark that no word has used.
        starred_ = false;
        switch (state_.destination) {
        case TDestination::Skip:
        case TDestination::NestedTableProperties:
            return;
        case TDestination::FontTable:
            // The bytes of a font's name gather until its semicolon.
            if (byte == ';')
                EndFontEntry();
            else
                fontName_.push_back(static_cast<char>(byte));
            return;
        case TDestination::ColorTable:
            // A semicolon ends each colour entry. An entry without \red, \green or \blue becomes
            // an invalid QColor, so the leading ";" of a colour table gives entry 0, which sets no
            // colour.
            if (byte == ';') {
                colors_.push_back(colorEntry_.given ? QColor(colorEntry_.rgb[0], colorEntry_.rgb[1], colorEntry_.rgb[2])
                                                    : QColor());
                colorEntry_ = {};
            }
            return;
        case TDestination::Text:
            break;
        }
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        StartRun();
        // Bytes of one code page are gathered and decoded together, so the lead and trail bytes of
        // a character split over two \' escapes join up. A change of code page decodes the bytes
        // gathered before it first.
        const int codePage = CodePageOf(state_.format.font);
        if (codePage != bytesCodePage_)
            DecodeBytes();
        bytesCodePage_ = codePage;
        bytes_.push_back(static_cast<char>(byte));
    }

    void Unicode(char16_t code)
    {
        // Characters outside shown text, and NUL, are dropped.
        if (state_.destination != TDestination::Text || code == 0)
            return;
        Append(QString(QChar(code)));
    }

    void Append(const QString& text)
    {
        StartRun();
        // Bytes gathered earlier are decoded first, so the text keeps its order.
        DecodeBytes();
        run_ += text;
    }

    // The text that follows goes into a run of the group's format.
    void StartRun()
    {
        // A change of format sends the run built so far into the document before the new run
        // starts.
        if (!(state_.format == runFormat_)) {
            Flush();
            runFormat_ = state_.format;
        }
    }

    // The bytes read so far go into the run as text, lead and trail bytes of a character together.
    void DecodeBytes()
    {
        if (bytes_.empty())
            return;
        // One decoder for each code page is made on first use and kept for the rest of the
        // reading.
        run_ += Decoder(bytesCodePage_).Decode(bytes_);
        bytes_.clear();
    }

    int CodePageOf(int font) const
    {
        const auto found = fontCodePages_.find(font);
        // A font without \fcharset, or a number not in the font table, uses the document's code
        // page.
        return found != fontCodePages_.end() ? found->second : documentCodePage_;
    }

    TCodePageDecoder& Decoder(int codePage)
    {
        auto& decoder = decoders_[codePage];
        if (!decoder)
            decoder = std::make_unique<TCodePageDecoder>(codePage);
        return *decoder;
    }

    void Paragraph(TDestination destination = TDestination::Text)
    {
        // Text paragraphs break only in shown text; a nested row passes its own destination.
        // Inside a skipped group nothing breaks.
        if (state_.destination != destination)
            return;
        Flush();
        // The new block starts in the group's current format, so an empty paragraph keeps its
        // size.
        cursor_.insertBlock(QTextBlockFormat(), CharFormat(state_.format));
    }

    void Flush()
    {
        DecodeBytes();
        if (run_.isEmpty())
            return;
        cursor_.insertText(run_, CharFormat(runFormat_));
        run_.clear();
    }

    QTextCharFormat CharFormat(const TCharFormat& format) const
    {
        QTextCharFormat result;
        result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
        result.setFontItalic(format.italic);
        result.setFontUnderline(format.underline);
        // Half points become points: 24 gives 12.
        result.setFontPointSize(format.halfPoints / 2.0);
        // A family is set only for a font number that has a name in the table.
        if (const auto font = fonts_.find(format.font); font != fonts_.end() && !font->second.isEmpty())
            result.setFontFamilies(QStringList{font->second});
        // Index 0, an index past the table and an entry without components set no foreground.
        if (format.color > 0 && static_cast<std::size_t>(format.color) < colors_.size()
            && colors_[static_cast<std::size_t>(format.color)].isValid())
            result.setForeground(colors_[static_cast<std::size_t>(format.color)]);
        return result;
    }

    void EndFontEntry()
    {
        if (fontNumber_ >= 0) {
            // Spaces are trimmed at both ends: "  Arial  " gives "Arial", and a name of spaces
            // only gives an empty name.
            const std::string name = fontName_.substr(0, fontName_.find_last_not_of(' ') + 1);
            // Only an entry with \fcharset gets a code page of its own; the name itself is decoded
            // in the entry's code page either way.
            const int codePage = fontCharset_ >= 0
                                     ? TCodePageDecoder::CodePageOfCharset(fontCharset_, documentCodePage_)
                                     : documentCodePage_;
            if (fontCharset_ >= 0)
                fontCodePages_[fontNumber_] = codePage;
            fonts_[fontNumber_] =
                Decoder(codePage).Decode(name.substr(std::min(name.find_first_not_of(' '), name.size())));
        }
        fontNumber_ = -1;
        fontCharset_ = -1;
        fontName_.clear();
    }

    void SetColorComponent(int index, int value)
    {
        // Each component is clamped into 0 to 255, e.g. \red300 gives 255.
        colorEntry_.rgb[static_cast<std::size_t>(index)] = std::clamp(value, 0, 255);
        colorEntry_.given = true;
    }

    struct TColorEntry {
        std::array<int, 3> rgb{};
        bool given = false;
    };

    std::string_view input_;
    std::size_t pos_ = 0;
    QTextCursor cursor_;
    TGroupState state_;
    std::vector<TGroupState> stack_;
    std::size_t overflow_ = 0;
    int pendingSkip_ = 0;
    int defaultFont_ = -1;
    std::map<int, QString> fonts_;
    int fontNumber_ = -1;
    int fontCharset_ = -1;
    std::string fontName_;
    bool starred_ = false;
    // The document's code page, which holds until \ansicpg sets another.
    int documentCodePage_ = TCodePageDecoder::Ansi;
    std::map<int, int> fontCodePages_;
    std::map<int, std::unique_ptr<TCodePageDecoder>> decoders_;
    // Bytes not yet decoded, all in bytesCodePage_.
    std::string bytes_;
    int bytesCodePage_ = TCodePageDecoder::Ansi;
    std::vector<QColor> colors_;
    TColorEntry colorEntry_;
    // The format of run_, the text not yet inserted.
    TCharFormat runFormat_;
    QString run_;
};

} // namespace

void ReadRtf(std::string_view rtf, QTextDocument& document)
{
    document.clear();
    // Input that does not start with {\rtf is taken whole as plain text.
    if (!rtf.starts_with("{\\rtf")) {
        document.setPlainText(platform::ToQString(rtf));
        return;
    }
    TRtfReader(rtf, document).Read();
}

} // namespace platform

namespace platform {
namespace {

// Writes one document as RTF: the font and colour tables first, then the runs.
class TRtfWriter {
public:
    explicit TRtfWriter(const QTextDocument& document) : document_(document) {}

    std::string Write()
    {
        // The tables come first because the header that lists them comes before the body. Run
        // looks the same formats up again and finds the same indices.
        CollectTables();
        std::string body;
        bool firstBlock = true;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            // \par separates blocks, so the last block gets none after it.
            if (!firstBlock)
                body += "\\par\n";
            firstBlock = false;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.isValid())
                    Run(fragment.charFormat(), fragment.text(), body);
            }
        }
        // The header declares code page 1252 for the single bytes that Character writes, with font
        // 0 as the default.
        std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            rtf += "{\\f" + std::to_string(i) + "\\fnil " + Escaped(fonts_[i]) + ";}";
        // The colour table starts with an empty entry, which is colour 0, so its entries count
        // from 1, as ColorIndex counts them.
        rtf += "}\n{\\colortbl;";
        for (const QColor& color : colors_)
            rtf += "\\red" + std::to_string(color.red()) + "\\green" + std::to_string(color.green()) + "\\blue"
                   + std::to_string(color.blue()) + ";";
        rtf += "}\n" + body + "}";
        return rtf;
    }

private:
    static QString Family(const QTextCharFormat& format)
    {
        // Only the first of several families is written.
        const QStringList families = format.fontFamilies().toStringList();
        return families.isEmpty() ? QString() : families.front();
    }

    void CollectTables()
    {
        // Entry 0 is the document's own font: runs without a family of their own use it.
        fonts_.push_back(FromQString(document_.defaultFont().family()));
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                FontIndex(format);
                ColorIndex(format);
            }
    }

    std::size_t FontIndex(const QTextCharFormat& format)
    {
        const QString family = Family(format);
        // A format without a family uses entry 0, the document's font.
        if (family.isEmpty())
            return 0;
        const std::string name = FromQString(family);
        const auto found = std::find(fonts_.begin(), fonts_.end(), name);
        if (found != fonts_.end())
            return static_cast<std::size_t>(found - fonts_.begin());
        fonts_.push_back(name);
        return fonts_.size() - 1;
    }

    // 0 is the default colour; the table's entries count from 1.
    std::size_t ColorIndex(const QTextCharFormat& format)
    {
        // Without a foreground, or with NoBrush, the colour is 0 and no \cf is written.
        if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush)
            return 0;
        const QColor color = format.foreground().color();
        const auto found = std::find(colors_.begin(), colors_.end(), color);
        if (found != colors_.end())
            return static_cast<std::size_t>(found - colors_.begin()) + 1;
        colors_.push_back(color);
        // A new colour's number is the table's new size, as its entries count from 1.
        return colors_.size();
    }

    void Run(const QTextCharFormat& format, const QString& text, std::string& out)
    {
        // Each run is a group of its own that starts with \plain, so no format carries over from
        // the run before it. The font is always named.
        out += "{\\plain\\f" + std::to_string(FontIndex(format));
        // A run without its own size takes the document's default size. Sizes round to half
        // points: 11.25 pt gives 22.5 + 0.5 = 23, so \fs23.
        const double points =
            format.fontPointSize() > 0 ? format.fontPointSize() : document_.defaultFont().pointSizeF();
        if (points > 0)
            out += "\\fs" + std::to_string(static_cast<int>(std::trunc(points * 2 + 0.5)));
        // Weights from Bold upward are written as bold; anything lighter is not.
        if (format.fontWeight() >= QFont::Bold)
            out += "\\b";
        if (format.fontItalic())
            out += "\\i";
        if (format.fontUnderline())
            out += "\\ul";
        if (const std::size_t color = ColorIndex(format); color != 0)
            out += "\\cf" + std::to_string(color);
        // The space ends the last control word, so text starting with a letter or a digit is not
        // read as part of it.
        out += ' ';
        for (const QChar c : text)
            Character(c, out);
        out += '}';
    }

    static void Character(QChar c, std::string& out)
    {
        const char16_t code = c.unicode();
        if (code == u'\t') {
            out += "\\tab ";
            return;
        }
        // Both a line separator and a newline inside a block are written as \line.
        if (code == QChar::LineSeparator || code == u'\n') {
            out += "\\line ";
            return;
        }
        if (code == u'\\' || code == u'{' || code == u'}') {
            out += '\\';
            out += static_cast<char>(code);
            return;
        }
        const std::string byte = FromQString(QString(c));
        // A character counts as representable only when it gives one byte, and that byte is not a
        // "?" standing in for a character that could not be converted.
        const bool representable = byte.size() == 1 && (byte[0] != '?' || code == u'?');
        if (!representable) {
            // The number is written as a signed 16-bit value (61472 gives -4064), followed by one
            // "?" of fallback, matching the reader's default skip of 1.
            out += "\\u" + std::to_string(static_cast<std::int16_t>(code)) + "?";
            return;
        }
        const auto value = static_cast<unsigned char>(byte[0]);
        // Control bytes and bytes from 0x80 upward are written as hex escapes, e.g. 0xE9 gives
        // \'e9.
        if (value < 0x20 || value >= 0x80) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\'";
            out += hex[value >> 4];
            out += hex[value & 0x0F];
            return;
        }
        out += static_cast<char>(value);
    }

    // Semicolons, braces and backslashes are dropped, since any of them would end or break the
    // font table's entry.
    static std::string Escaped(const std::string& name)
    {
        std::string out;
        for (const char c : name)
            if (c != ';' && c != '{' && c != '}' && c != '\\')
                out += c;
        return out;
    }

    const QTextDocument& document_;
    std::vector<std::string> fonts_;
    std::vector<QColor> colors_;
};

} // namespace

std::string WriteRtf(const QTextDocument& document)
{
    return TRtfWriter(document).Write();
}

} // namespace platform
