/*
 * Reads and writes one record line. FillFields splits a line with SplitCommaText and stores its
 * columns in the members, reading a number that is not an integer or does not fit its column as 0,
 * and a Bool as true only for "true" or "TRUE". FillAndCheck then runs the same tests again to
 * name the columns it had doubts about. The member-pointer tables give the column order that
 * reading, AppendRecordLine's writing and the header line all share, and they let fields be looked
 * up by name for the Equals methods and the sort. FillFields keeps its split fields in one
 * thread-local vector, so its result holds only until the next fill on the same thread.
 */
#include "records/DatenStruktur.h"

#include "records/CommaText.h"
#include "records/RecordLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using IntMember = std::int32_t TDatenStruktur::*;
using BoolMember = bool TDatenStruktur::*;
using TextMember = std::string TDatenStruktur::*;

// Params in column order: Param n is kParams[n - 1] and sits in column 5 + n, so Param1 is column
// 6.
constexpr std::array<IntMember, TDatenStruktur::ParamCount> kParams = {
    &TDatenStruktur::Param1,  &TDatenStruktur::Param2,  &TDatenStruktur::Param3,  &TDatenStruktur::Param4,
    &TDatenStruktur::Param5,  &TDatenStruktur::Param6,  &TDatenStruktur::Param7,  &TDatenStruktur::Param8,
    &TDatenStruktur::Param9,  &TDatenStruktur::Param10, &TDatenStruktur::Param11, &TDatenStruktur::Param12,
    &TDatenStruktur::Param13, &TDatenStruktur::Param14, &TDatenStruktur::Param15, &TDatenStruktur::Param16,
    &TDatenStruktur::Param17, &TDatenStruktur::Param18, &TDatenStruktur::Param19,
};
// Bool n sits in column 24 + n.
constexpr std::array<BoolMember, TDatenStruktur::BoolCount> kBools = {
    &TDatenStruktur::Bool1, &TDatenStruktur::Bool2,  &TDatenStruktur::Bool3, &TDatenStruktur::Bool4,
    &TDatenStruktur::Bool5, &TDatenStruktur::Bool6,  &TDatenStruktur::Bool7, &TDatenStruktur::Bool8,
    &TDatenStruktur::Bool9, &TDatenStruktur::Bool10,
};
// String n sits in column 34 + n.
constexpr std::array<TextMember, TDatenStruktur::StringCount> kStrings = {
    &TDatenStruktur::String1, &TDatenStruktur::String2, &TDatenStruktur::String3,
    &TDatenStruktur::String4, &TDatenStruktur::String5,
};

// A numbered field name such as "Param12": the number when the name is prefix + 1..count.
int FieldNumber(const std::string& name, std::string_view prefix, int count)
{
    // The name must be longer than the prefix, so "Param" alone names nothing.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    // A leading zero is refused, so "Param07" and "Param0" name nothing.
    if (digits.front() == '0')
        return 0;
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Trailing text, a sign or a number above count all give 0: with 19 params "Param20" names
    // nothing, and "Param-1" parses to -1 and fails n < 1.
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > count)
        return 0;
    return n;
}

IntMember FindIntMember(const std::string& name)
{
    // Typ is no int32 member and is not found here; EqualsInt and the sort test for it by name
    // first.
    if (name == "Handle")
        return &TDatenStruktur::Handle;
    if (name == "Parent")
        return &TDatenStruktur::Parent;
    if (name == "System")
        return &TDatenStruktur::System;
    if (name == "Next")
        return &TDatenStruktur::Next;
    if (const int n = FieldNumber(name, "Param", TDatenStruktur::ParamCount))
        return kParams[n - 1];
    return nullptr;
}

// "String5" is deliberately not known by name.
TextMember FindTextMember(const std::string& name)
{
    if (name == "Name")
        return &TDatenStruktur::Name;
    if (const int n = FieldNumber(name, "String", TDatenStruktur::StringCount - 1))
        return kStrings[n - 1];
    return nullptr;
}

BoolMember FindBoolMember(const std::string& name)
{
    if (const int n = FieldNumber(name, "Bool", TDatenStruktur::BoolCount))
        return kBools[n - 1];
    return nullptr;
}

[[noreturn]] void ThrowUnknownField(const std::string& name)
{
    throw E_DatenStruktur("Feld nicht vorhanden: " + name);
}

// Handle, Name, the four numbers Typ to Next, 19 Params, 10 Bools, 5 Strings and the end mark
// "Ende": 1 + 1 + 4 + 19 + 10 + 5 + 1 = 41.
constexpr std::size_t RecordFields = 41;

// The number in the text, or none when the text is no integer at all (or none of 64 bits).
std::optional<std::int64_t> ParseWide(const std::string& text)
{
    std::int64_t value = 0;
    // std::from_chars takes no leading "+" or blank, so "+5", " 5" and an empty field are not
    // numbers.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Whether the text is a number the writer writes for a field of these bounds: within them, and
// never "-0", which no value is written as.
bool FitsField(const std::string& text, std::int64_t low, std::int64_t high)
{
    const std::optional<std::int64_t> value = ParseWide(text);
    // "-0" parses as 0 but is refused, since the writer writes 0 as "0".
    return value && *value >= low && *value <= high && text != "-0";
}

constexpr std::size_t TypColumn = 2;

bool FitsColumn(const std::string& text, std::size_t column)
{
    // Typ is a 16-bit column: 40000 there is out of range and read as 0, not cut down to another
    // number.
    if (column == TypColumn)
        return FitsField(text, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    return FitsField(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

// The number of the column when it fits it, else 0: a number that does not fit is never read as
// another one.
std::int32_t ReadInt(const std::string& text, std::size_t column)
{
    // FitsColumn has already parsed the text, so the dereference always holds a value. Example:
    // "2147483648" in Param1 parses as 64 bits, fails the 32-bit bounds and reads as 0.
    return FitsColumn(text, column) ? static_cast<std::int32_t>(*ParseWide(text)) : 0;
}

// The names of the number columns (1 and 3 to 25) whose text passes the test.
template <class TTest>
std::string NumberColumns(const std::vector<std::string>& f, TTest test)
{
    // Index i is the column; from column 6 on the name is "Param" + (i - 5), so column 6 is Param1
    // and column 24 is Param19.
    static const std::array<const char*, 6> first = {"Handle", "", "Typ", "Parent", "System", "Next"};
    std::string names;
    for (std::size_t i = 0; i < 6 + TDatenStruktur::ParamCount; ++i) {
        // Column 1 is Name, a text, and is never tested.
        if (i == 1 || !test(f[i], i))
            continue;
        names += names.empty() ? "" : ", ";
        names += i < first.size() ? std::string(first[i]) : "Param" + std::to_string(i - 5);
    }
    return names;
}

// The number columns whose text is no number.
std::string NotNumbers(const std::vector<std::string>& f)
{
    // An empty field or a number past 64 bits is named here, while NotFitting's test needs a
    // parsed number, so no column is named by both.
    return NumberColumns(f, [](const std::string& text, std::size_t) { return !ParseWide(text); });
}

// The number columns whose number does not fit the column (or is "-0").
std::string NotFitting(const std::vector<std::string>& f)
{
    return NumberColumns(
        f, [](const std::string& text, std::size_t column) { return ParseWide(text) && !FitsColumn(text, column); });
}

bool ReadBool(const std::string& text)
{
    // Every other text, "FALSE" and "1" among them, reads as false.
    return text == "true" || text == "TRUE";
}

// The names of the Bool columns whose text is none of the words a Bool is written as.
std::string NotBools(const std::vector<std::string>& f)
{
    std::string names;
    for (int i = 0; i < TDatenStruktur::BoolCount; ++i) {
        const std::string& text = f[25 + i];
        // "FALSE" is not among these words, so it is named as a doubt even though it reads as
        // false anyway.
        if (text == "true" || text == "TRUE" || text == "false")
            continue;
        names += names.empty() ? "" : ", ";
        names += "Bool" + std::to_string(i + 1);
    }
    return names;
}

bool TextLess(const std::string& a, const std::string& b)
{
    // Bytes compare as unsigned, so a byte of 0x80 or more sorts after plain ASCII whatever the
    // signedness of char.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

} // namespace

std::int32_t& TDatenStruktur::ParamAt(int n)
{
    // at throws std::out_of_range for n outside 1 to ParamCount; n = 0 becomes a huge index and
    // throws as well.
    return this->*kParams.at(n - 1);
}
std::int32_t TDatenStruktur::ParamAt(int n) const
{
    return this->*kParams.at(n - 1);
}
bool& TDatenStruktur::BoolAt(int n)
{
    return this->*kBools.at(n - 1);
}
bool TDatenStruktur::BoolAt(int n) const
{
    return this->*kBools.at(n - 1);
}
std::string& TDatenStruktur::StringAt(int n)
{
    return this->*kStrings.at(n - 1);
}
const std::string& TDatenStruktur::StringAt(int n) const
{
    return this->*kStrings.at(n - 1);
}

const std::int32_t* TDatenStruktur::IntField(const std::string& feldName) const
{
    const IntMember member = FindIntMember(feldName);
    // Only int32 members resolve; "Typ" gives null here.
    return member ? &(this->*member) : nullptr;
}

const std::string* TDatenStruktur::TextField(const std::string& feldName) const
{
    const TextMember member = FindTextMember(feldName);
    return member ? &(this->*member) : nullptr;
}

bool TDatenStruktur::EqualsString(const std::string& feldName, const std::string& wert) const
{
    const std::string* field = TextField(feldName);
    if (!field)
        ThrowUnknownField(feldName);
    return *field == wert;
}

bool TDatenStruktur::EqualsInt(const std::string& feldName, std::int32_t wert) const
{
    // Typ is widened for the comparison, so a value outside 16 bits never matches.
    if (feldName == "Typ")
        return static_cast<std::int32_t>(Typ) == wert;
    const std::int32_t* field = IntField(feldName);
    if (!field)
        ThrowUnknownField(feldName);
    return *field == wert;
}

bool TDatenStruktur::EqualsTyp(const std::string& feldName, std::int16_t wert) const
{
    // Only "Typ" is accepted; any other name throws, even one that names a number field.
    if (feldName != "Typ")
        ThrowUnknownField(feldName);
    return Typ == wert;
}

bool TDatenStruktur::EqualsBool(const std::string& feldName, bool wert) const
{
    const BoolMember member = FindBoolMember(feldName);
    if (!member)
        ThrowUnknownField(feldName);
    return this->*member == wert;
}

// The doubts are dropped; a line of fewer than 39 fields still throws E_DatenStruktur.
void TDatenStruktur::Fill(const std::string& datensatz)
{
    FillFields(datensatz);
}

std::string TDatenStruktur::FillAndCheck(const std::string& datensatz)
{
    // f refers to FillFields' thread-local vector and must be used before any other fill on this
    // thread.
    const std::vector<std::string>& f = FillFields(datensatz);
    std::string doubts;
    // Doubts are joined with "; " in a fixed order: not a number, out of range, not a Bool, too
    // many fields.
    if (const std::string names = NotNumbers(f); !names.empty())
        doubts = "keine Zahl in " + names + " (als 0 gelesen)";
    if (const std::string names = NotFitting(f); !names.empty()) {
        doubts += doubts.empty() ? "" : "; ";
        doubts += "Zahl au\xDF"
                  "erhalb des Wertebereichs in "
                  + names + " (als 0 gelesen)";
    }
    if (const std::string names = NotBools(f); !names.empty()) {
        doubts += doubts.empty() ? "" : "; ";
        doubts += "kein Wahrheitswert in " + names + " (als false gelesen)";
    }
    // Fields past the 41st are only counted, never read.
    if (f.size() > RecordFields) {
        doubts += doubts.empty() ? "" : "; ";
        doubts += std::to_string(f.size()) + " Felder statt " + std::to_string(RecordFields)
                  + " (mehr als ein Datensatz in der Zeile?), nur die ersten gelesen";
    }
    return doubts;
}

const std::vector<std::string>& TDatenStruktur::FillFields(const std::string& datensatz)
{
    // The fields of the last line read keep their room for the next one.
    thread_local std::vector<std::string> f;
    SplitCommaText(datensatz, f);
    // 39 fields are accepted: such a line only lacks String5.
    if (f.size() < 39) {
        // The message shows the first field as the handle and the second as the name, as far as
        // the line has them; an empty line gives an empty message.
        std::string message;
        if (!f.empty()) {
            message = "TDatenStruktur::Fill(String Datensatz)\nHandle: " + f[0];
            if (f.size() >= 2)
                message += "\nName  : " + f[1];
        }
        throw E_DatenStruktur(message);
    }

    // Every member is overwritten, so nothing from a record filled earlier survives.
    Handle = ReadInt(f[0], 0);
    Name = f[1];
    Typ = static_cast<std::int16_t>(ReadInt(f[TypColumn], TypColumn));
    Parent = ReadInt(f[3], 3);
    System = ReadInt(f[4], 4);
    Next = ReadInt(f[5], 5);
    for (std::size_t i = 0; i < ParamCount; ++i)
        this->*kParams[i] = ReadInt(f[6 + i], 6 + i);
    for (int i = 0; i < BoolCount; ++i)
        this->*kBools[i] = ReadBool(f[25 + i]);
    for (int i = 0; i < StringCount; ++i)
        this->*kStrings[i] = 35u + i < f.size() ? f[35 + i] : std::string();
    return f;
}

std::string TDatenStruktur::ToString() const
{
    std::string line;
    AppendRecordLine(line, *this);
    return line;
}

namespace {

// Writes a record's line into the text: its fields gathered in a buffer of its own and appended
// to the text whenever it is full, a text field longer than the room left appended straight.
class TLineWriter {
public:
    explicit TLineWriter(std::string& text) : text_(text) {}
    ~TLineWriter() { Flush(); }
    TLineWriter(const TLineWriter&) = delete;
    TLineWriter& operator=(const TLineWriter&) = delete;

    // Twelve bytes hold the widest int32 and a comma, so to_chars always has room after Room.
    void Number(std::int32_t value)
    {
        Room(MaxNumber);
        at_ = std::to_chars(at_, buffer_.end(), value).ptr;
    }
    void Word(std::string_view word)
    {
        // Callers pass words shorter than the buffer; Field sends plain fields over 256 bytes
        // straight to the text instead.
        Room(word.size());
        at_ = std::copy(word.begin(), word.end(), at_);
    }
    // A field as JoinCommaText joins it: in quotes, each quote doubled, when it holds a blank, a
    // control character, a quote or a comma; a text field (lineSafe) with CR, LF and NUL as
    // blanks.
    void Field(std::string_view field, bool lineSafe)
    {
        const bool quoted = std::any_of(field.begin(), field.end(), [](char c) {
            return static_cast<unsigned char>(c) <= 32 || c == '"' || c == ',';
        });
        if (!quoted) {
            // Flushed first so the bytes buffered before the long field stay ahead of it in the
            // text.
            if (field.size() > buffer_.size() / 2) {
                Flush();
                text_ += field;
                return;
            }
            Word(field);
            return;
        }
        Word("\"");
        for (char c : field) {
            // Two bytes of room: one for the character and one for the quote that doubles it.
            Room(2);
            // In a text field CR, LF and NUL become blanks, so the field neither splits the record
            // line nor cuts it at a NUL when it is read.
            if (lineSafe && (c == '\r' || c == '\n' || c == '\0'))
                c = ' ';
            if (c == '"')
                *at_++ = '"';
            *at_++ = c;
        }
        Word("\"");
    }

private:
    static constexpr std::size_t MaxNumber = 12; // "-2147483648" and a comma
    void Room(std::size_t bytes)
    {
        if (static_cast<std::size_t>(buffer_.end() - at_) < bytes)
            Flush();
    }
    void Flush()
    {
        // The destructor calls this as well, so the last buffered bytes reach the text when the
        // writer goes out of scope.
        text_.append(buffer_.data(), at_);
        at_ = buffer_.data();
    }

    std::string& text_;
    std::array<char, 512> buffer_{};
    char* at_ = buffer_.data();
};

} // namespace

void AppendRecordLine(std::string& text, const TDatenStruktur& record)
{
    // An empty name goes out as six quotes; when read back, SplitCommaText turns the doubled pairs
    // into a Name of two quote characters.
    TLineWriter line(text);
    line.Number(record.Handle);
    line.Word(",");
    // An empty name is written as the text of two quotes, quoted.
    if (record.Name.empty())
        line.Field("\"\"", false);
    else
        line.Field(record.Name, true);
    // Typ is widened for Number; the four numbers follow Name in the order FillFields reads them.
    for (const std::int32_t number :
         {static_cast<std::int32_t>(record.Typ), record.Parent, record.System, record.Next}) {
        line.Word(",");
        line.Number(number);
    }
    for (const IntMember param : kParams) {
        line.Word(",");
        line.Number(record.*param);
    }
    // Only "true" and "false" are written, both words that NotBools accepts.
    for (const BoolMember flag : kBools)
        line.Word(record.*flag ? ",true" : ",false");
    // All five Strings are always written, so a written line has 41 fields.
    for (const TextMember field : kStrings) {
        line.Word(",");
        line.Field(record.*field, true);
    }
    // The end mark fills column 40, which FillFields never reads.
    line.Word(",Ende");
}

std::string TDatenStruktur::GetHeaderLine() const
{
    // The first name starts with "#", so the loader takes the header for a comment line; its third
    // field "Typ" is not a number, so it is not reported as a commented record.
    std::vector<std::string> names = {"#Handle", "Name", "Typ", "Parent", "System", "Next"};
    for (int i = 1; i <= ParamCount; ++i)
        names.push_back("Param" + std::to_string(i));
    for (int i = 1; i <= BoolCount; ++i)
        names.push_back("Bool" + std::to_string(i));
    for (int i = 1; i <= StringCount; ++i)
        names.push_back("String" + std::to_string(i));
    names.push_back("Endekennung");
    return JoinCommaText(names);
}

std::string TDatenStruktur::GetCommentLine() const
{
    return "#Kestrow Elektronik GmbH";
}

TSortDaten<TDatenStruktur>::sort_daten::sort_daten(std::string feldName) : feldName_(std::move(feldName)) {}

bool TSortDaten<TDatenStruktur>::sort_daten::operator()(const TDatenStruktur& a, const TDatenStruktur& b) const
{
    // Typ is tested first because no member table holds it, then 32-bit numbers, then texts by
    // unsigned bytes; a Bool or unknown name throws E_DatenStruktur out of the sort.
    if (feldName_ == "Typ")
        return a.Typ < b.Typ;
    if (const IntMember member = FindIntMember(feldName_))
        return a.*member < b.*member;
    if (const TextMember member = FindTextMember(feldName_))
        return TextLess(a.*member, b.*member);
    ThrowUnknownField(feldName_);
}
