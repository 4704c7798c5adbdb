/*
 * Builds, once per process, the fixed list of one product's template parameters, each with a
 * display order, a name and the communication objects its values bring, and writes that list into
 * a program's tables. Four functions append parameters group by group to a TBuilder, which sorts
 * them by display order when taken; ProductTemplate keeps the result. FillProductTemplate inserts
 * every parameter and its objects for the program and gives each device already on the program a
 * value row at the parameter's default, all under one savepoint.
 */
#include "projectdb/ProductTemplate.h"

#include "projectdb/DeviceParameters.h"
#include "projectdb/SqlDatabase.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"
#include "records/ObjectNumbering.h"

#include <algorithm>

namespace host {

namespace {

// Host object types.
constexpr std::int32_t Bit1 = 0;
constexpr std::int32_t Byte1 = 7;
constexpr std::int32_t Byte2 = 8;
constexpr std::int32_t Byte3 = 9;
constexpr std::int32_t Byte14 = 14;

// Five rockers of two keys each span exactly the ten keys.
constexpr int Keys = 10;
constexpr int Rockers = 5;
constexpr int TimeSwitches = 2;

// Collects parameters in the order the Add functions open them; Take hands them over sorted and is
// called once, as it moves the list out.
class TBuilder {
public:
    // The returned reference holds only until the next Parameter call, since push_back may move
    // the elements; each caller fills a parameter before opening the next. The entry's other
    // members start at zero and empty.
    TTemplateParameter& Parameter(std::int32_t displayOrder, std::string name)
    {
        parameters_.push_back({displayOrder, std::move(name), 0, {}});
        return parameters_.back();
    }

    std::vector<TTemplateParameter> Take()
    {
        // Stable, so parameters with equal display order keep the order they were opened in.
        std::stable_sort(
            parameters_.begin(), parameters_.end(),
            [](const TTemplateParameter& a, const TTemplateParameter& b) { return a.DisplayOrder < b.DisplayOrder; });
        return std::move(parameters_);
    }

private:
    std::vector<TTemplateParameter> parameters_;
};

// Appends one object under the parameter value that selects it; several objects may share a value,
// and one object number may recur under different values, as 28 under the mode's values 1 to 3.
void Add(TTemplateParameter& parameter, std::int32_t value, std::int32_t number, std::string name,
         std::string functionText, std::int32_t type)
{
    parameter.Objects.push_back({value, number, std::move(name), std::move(functionText), type});
}

// A control output by control type: 2-point and PWM switch (1 bit), continuous PI sends a
// byte. base is the value of 2-point control; PWM and PI follow it.
void AddControlOutput(TTemplateParameter& parameter, std::int32_t base, std::int32_t number, const std::string& name)
{
    // Example: base 4 gives value 4 for 2-point, 5 for PWM and 6 for PI, so heating's bases 1, 4,
    // 7 and 10 fill values 1 to 12 without overlap.
    Add(parameter, base, number, name, "2-Punkt", Bit1);
    Add(parameter, base + 1, number, name, "PWM", Bit1);
    Add(parameter, base + 2, number, name, "Stetig", Byte1);
}

void AddFixedObjects(TBuilder& b)
{
    TTemplateParameter& time = b.Parameter(3300, "Uhrzeit");
    // Time and date take their object numbers from ObjectNumberOf of the display order; value 1
    // receives and value 2 sends on the same number.
    Add(time, 1, ObjectNumberOf(3300), "Uhrzeit", "Empfangen", Byte3);
    Add(time, 2, ObjectNumberOf(3300), "Uhrzeit", "Senden", Byte3);
    TTemplateParameter& date = b.Parameter(3305, "Datum");
    Add(date, 1, ObjectNumberOf(3305), "Datum", "Empfangen", Byte3);
    Add(date, 2, ObjectNumberOf(3305), "Datum", "Senden", Byte3);
    // The lighting keeps its number from the predecessor, whose display order 3400 it shared.
    TTemplateParameter& display = b.Parameter(4100, "Anzeige");
    Add(display, 1, ObjectNumberOf(4100), "Anzeige Text", "Empfangen", Byte14);
    // Value 1 of the display brings two objects: the text under the derived number and the
    // lighting under the fixed number 74.
    Add(display, 1, 74, "Anzeige Beleuchtung", "Ein/Aus", Bit1);
}

// Keys 1 to 10 with objects 0 to 19; a rocker takes the objects of its two keys, which it
// replaces. Key states from 81, rocker states from 91.
void AddKeys(TBuilder& b)
{
    // Key k opens order 100k with objects 2(k-1) and 2(k-1)+1 and a status at order 4610+10(k-1)
    // with object 80+k; key 5 gives order 500, objects 8 and 9, and status 4650 with object 85.
    for (int key = 1; key <= Keys; ++key) {
        const std::string name = "Taste " + std::to_string(key);
        TTemplateParameter& parameter = b.Parameter(100 * key, name);
        Add(parameter, 1, 2 * (key - 1), name, "Objekt 1", Bit1);
        Add(parameter, 1, 2 * (key - 1) + 1, name, "Objekt 2", Bit1);
        TTemplateParameter& status = b.Parameter(4610 + 10 * (key - 1), "Status " + name);
        Add(status, 1, 81 + (key - 1), "Status " + name, "Empfangen", Bit1);
    }
    for (int rocker = 1; rocker <= Rockers; ++rocker) {
        const std::string name = "Wippe " + std::to_string(rocker);
        // Rocker r at order 2100+100(r-1) uses objects 4(r-1) and 4(r-1)+1, the numbers of key
        // 2r-1; rocker 3 takes 8 and 9 like key 5, and its status is order 1720 with object 93.
        TTemplateParameter& parameter = b.Parameter(2100 + 100 * (rocker - 1), name);
        Add(parameter, 1, 4 * (rocker - 1), name, "Objekt 1", Bit1);
        Add(parameter, 1, 4 * (rocker - 1) + 1, name, "Objekt 2", Bit1);
        TTemplateParameter& status = b.Parameter(1700 + 10 * (rocker - 1), "Status " + name);
        Add(status, 1, 91 + (rocker - 1), "Status " + name, "Empfangen", Bit1);
    }
}

// The controller function, its pages and the extension unit, which takes further values of
// the same parameters. Objects 20 to 56, and the alarms' of the table.
void AddController(TBuilder& b)
{
    TTemplateParameter& actual = b.Parameter(3000, "Isttemperatur");
    Add(actual, 1, 20, "Isttemperatur", "Senden", Byte2);
    TTemplateParameter& sensor = b.Parameter(3010, "Externer Temperaturfühler");
    Add(sensor, 1, 24, "Externer Temperaturfühler", "Empfangen", Byte2);
    TTemplateParameter& base = b.Parameter(3030, "Basis-Sollwert");
    Add(base, 1, 22, "Basis-Sollwert", "Empfangen", Byte2);
    TTemplateParameter& base2 = b.Parameter(3040, "Basis-Sollwert RK2");
    Add(base2, 1, 23, "Basis-Sollwert RK2", "Empfangen", Byte2);

    TTemplateParameter& mode = b.Parameter(3050, "Betriebsmodus-Umschaltung");
    // Value 1 gives three 1-bit objects 28 to 30; values 2 and 3 give a single byte object on 28,
    // so 29 and 30 exist only under value 1.
    Add(mode, 1, 28, "Betriebsmodus Komfort", "Ein/Aus", Bit1);
    Add(mode, 1, 29, "Betriebsmodus Nacht", "Ein/Aus", Bit1);
    Add(mode, 1, 30, "Betriebsmodus Frost-/Hitzeschutz", "Ein/Aus", Bit1);
    Add(mode, 2, 28, "Betriebsmodus", "Umschalten", Byte1);
    Add(mode, 3, 28, "Betriebsmodus", "Senden", Byte1);
    TTemplateParameter& forced = b.Parameter(3060, "Betriebsmodus-Zwangsobjekt");
    Add(forced, 1, 32, "Betriebsmodus Zwang", "Empfangen", Byte1);
    Add(forced, 2, 32, "Betriebsmodus Zwang", "Senden", Byte1);
    TTemplateParameter& presence = b.Parameter(3070, "Präsenz");
    Add(presence, 1, 33, "Präsenz", "Empfangen", Bit1);
    Add(presence, 2, 33, "Präsenz", "Senden", Bit1);
    TTemplateParameter& window = b.Parameter(3080, "Fensterstatus");
    Add(window, 1, 34, "Fensterstatus", "Empfangen", Bit1);
    TTemplateParameter& heatCool = b.Parameter(3090, "Umschaltung Heizen/Kühlen");
    Add(heatCool, 1, 35, "Umschaltung Heizen/Kühlen", "Empfangen", Bit1);
    Add(heatCool, 2, 35, "Umschaltung Heizen/Kühlen", "Senden", Bit1);
    TTemplateParameter& status = b.Parameter(3100, "Status Regler");
    // All three values sit on object 36, with a byte, a bit and again a byte object.
    Add(status, 1, 36, "Status Regler", "Allgemein", Byte1);
    Add(status, 2, 36, "Status Regler", "Einzelzustand", Bit1);
    Add(status, 3, 36, "Status Betriebsmodus", "Empfangen", Byte1);
    TTemplateParameter& heating = b.Parameter(3110, "Meldung Heizen");
    Add(heating, 1, 37, "Meldung Heizen", "Senden", Bit1);
    Add(heating, 2, 37, "Meldung Heizen", "Empfangen", Bit1);
    TTemplateParameter& cooling = b.Parameter(3120, "Meldung Kühlen");
    Add(cooling, 1, 38, "Meldung Kühlen", "Senden", Bit1);
    Add(cooling, 2, 38, "Meldung Kühlen", "Empfangen", Bit1);
    TTemplateParameter& operation = b.Parameter(3130, "Reglerbedienung sperren");
    Add(operation, 1, 39, "Reglerbedienung sperren", "Ein/Aus", Bit1);
    TTemplateParameter& off = b.Parameter(3140, "Regler sperren");
    Add(off, 1, 40, "Regler sperren", "Ein/Aus", Bit1);
    TTemplateParameter& stage = b.Parameter(3150, "Zusatzstufe sperren");
    Add(stage, 1, 41, "Zusatzstufe sperren", "Ein/Aus", Bit1);
    // Both values bring a 1-bit object 41, under two different names.
    Add(stage, 2, 41, "Regelkreis 2 sperren", "Ein/Aus", Bit1);

    // Heating: basic stage by operating type (three control types each), the PWM companion,
    // the additional stage and its PWM companion.
    TTemplateParameter& heat = b.Parameter(3160, "Stellgröße Heizen");
    // Each call fills three values, so this parameter holds values 1 to 12 on object 43's
    // neighbour 42.
    AddControlOutput(heat, 1, 42, "Stellgröße Heizen");
    AddControlOutput(heat, 4, 42, "Stellgröße Heizen/Kühlen");
    AddControlOutput(heat, 7, 42, "Stellgröße Grundstufe Heizen");
    AddControlOutput(heat, 10, 42, "Stellgröße Grundstufe Heizen/Kühlen");
    TTemplateParameter& heatPwm = b.Parameter(3200, "Stellgröße Heizen stetig");
    // Values 1 to 4 give one byte object 43 under four names; base 5 below adds values 5 to 7 on
    // the same number.
    Add(heatPwm, 1, 43, "Stellgröße Heizen", "Stetig", Byte1);
    Add(heatPwm, 2, 43, "Stellgröße Grundstufe Heizen", "Stetig", Byte1);
    Add(heatPwm, 3, 43, "Stellgröße Heizen/Kühlen", "Stetig", Byte1);
    Add(heatPwm, 4, 43, "Stellgröße Grundstufe Heizen/Kühlen", "Stetig", Byte1);
    AddControlOutput(heatPwm, 5, 43, "Stellgröße Heizen RK2");
    TTemplateParameter& heatExtra = b.Parameter(3170, "Stellgröße Zusatzstufe Heizen");
    // Bases 1 and 4 fill values 1 to 6 on object 44.
    AddControlOutput(heatExtra, 1, 44, "Stellgröße Zusatzstufe Heizen");
    AddControlOutput(heatExtra, 4, 44, "Stellgröße Zusatzstufe Heizen/Kühlen");
    TTemplateParameter& heatExtraPwm = b.Parameter(3210, "Stellgröße Zusatzstufe Heizen stetig");
    Add(heatExtraPwm, 1, 45, "Stellgröße Zusatzstufe Heizen", "Stetig", Byte1);
    Add(heatExtraPwm, 2, 45, "Stellgröße Zusatzstufe Heizen/Kühlen", "Stetig", Byte1);

    TTemplateParameter& cool = b.Parameter(3180, "Stellgröße Kühlen");
    AddControlOutput(cool, 1, 46, "Stellgröße Kühlen");
    AddControlOutput(cool, 4, 46, "Stellgröße Grundstufe Kühlen");
    TTemplateParameter& coolPwm = b.Parameter(3220, "Stellgröße Kühlen stetig");
    Add(coolPwm, 1, 47, "Stellgröße Kühlen", "Stetig", Byte1);
    Add(coolPwm, 2, 47, "Stellgröße Grundstufe Kühlen", "Stetig", Byte1);
    // After values 1 and 2, base 3 fills values 3 to 5.
    AddControlOutput(coolPwm, 3, 47, "Stellgröße Kühlen RK2");
    TTemplateParameter& coolExtra = b.Parameter(3190, "Stellgröße Zusatzstufe Kühlen");
    AddControlOutput(coolExtra, 1, 48, "Stellgröße Zusatzstufe Kühlen");
    TTemplateParameter& coolExtraPwm = b.Parameter(3230, "Stellgröße Zusatzstufe Kühlen stetig");
    Add(coolExtraPwm, 1, 49, "Stellgröße Zusatzstufe Kühlen", "Stetig", Byte1);

    TTemplateParameter& setPoint = b.Parameter(3240, "Solltemperatur");
    Add(setPoint, 1, 50, "Solltemperatur", "Senden", Byte2);
    Add(setPoint, 2, 50, "Solltemperatur", "Empfangen", Byte2);
    TTemplateParameter& setPoint2 = b.Parameter(3250, "Solltemperatur RK2");
    Add(setPoint2, 1, 51, "Solltemperatur RK2", "Senden", Byte2);
    TTemplateParameter& shiftNow = b.Parameter(3260, "Aktuelle Sollwertverschiebung");
    Add(shiftNow, 1, 52, "Aktuelle Sollwertverschiebung", "Senden", Byte1);
    Add(shiftNow, 2, 52, "Aktuelle Sollwertverschiebung", "Empfangen", Byte1);
    TTemplateParameter& shift = b.Parameter(3270, "Sollwertverschiebung");
    Add(shift, 1, 53, "Sollwertverschiebung", "Empfangen", Byte1);
    Add(shift, 2, 53, "Sollwertverschiebung", "Senden", Byte1);
    // Value 1 is the object type "3 x 1 Bit", 2 is "1 Byte".
    TTemplateParameter& fan = b.Parameter(3280, "Lüfterstufen");
    Add(fan, 1, 54, "Lüfterstufe 1", "Anzeige", Bit1);
    Add(fan, 1, 55, "Lüfterstufe 2", "Anzeige", Bit1);
    Add(fan, 1, 56, "Lüfterstufe 3", "Anzeige", Bit1);
    // Value 2 replaces the three 1-bit objects 54 to 56 with one byte object on 54.
    Add(fan, 2, 54, "Lüfterstufe", "Anzeige", Byte1);

    TTemplateParameter& alarmA = b.Parameter(4500, "Temperaturalarm A");
    // The alarms are numbered through ObjectNumberOf of their order, like the fixed objects.
    Add(alarmA, 1, ObjectNumberOf(4500), "Temperaturalarm A", "Senden", Bit1);
    TTemplateParameter& alarmB = b.Parameter(4550, "Temperaturalarm B");
    Add(alarmB, 1, ObjectNumberOf(4550), "Temperaturalarm B", "Senden", Bit1);
}

// The time switches, the room-temperature time switch's lock and the scenes.
void AddTimeSwitchesAndScenes(TBuilder& b)
{
    for (int n = 1; n <= TimeSwitches; ++n) {
        const std::string name = "Schaltuhr " + std::to_string(n);
        // Switch n opens its output at 3510+20(n-1) and its lock at 3520+20(n-1): switch 2 gives
        // 3530 and 3540, between switch 1's 3510 and 3520 and no order of its own repeated.
        const std::int32_t outputOrder = 3510 + 20 * (n - 1);
        TTemplateParameter& output = b.Parameter(outputOrder, name);
        Add(output, 1, ObjectNumberOf(outputOrder), name, "Schalten", Bit1);
        const std::int32_t lockOrder = 3520 + 20 * (n - 1);
        TTemplateParameter& lock = b.Parameter(lockOrder, name + " sperren");
        Add(lock, 1, ObjectNumberOf(lockOrder), name + " sperren", "Ein/Aus", Bit1);
    }
    TTemplateParameter& roomLock = b.Parameter(3600, "Raumtemperatur-Schaltuhr sperren");
    Add(roomLock, 1, ObjectNumberOf(3600), "Raumtemperatur-Schaltuhr sperren", "Ein/Aus", Bit1);
    TTemplateParameter& scenes = b.Parameter(4060, "Szenen");
    Add(scenes, 1, ObjectNumberOf(4060), "Szene", "Nebenstelle", Byte1);
}

// Reads the connection's last insert id right after the run, before another insert can change it.
std::int64_t Insert(TSqlStatement& statement, TSqlDatabase& db)
{
    statement.Run();
    return db.LastInsertId();
}

} // namespace

const std::vector<TTemplateParameter>& ProductTemplate()
{
    // Built on the first call only (a function-local static is initialized once, also under
    // concurrent calls) and returned by reference from then on.
    static const std::vector<TTemplateParameter> parameters = [] {
        TBuilder b;
        AddFixedObjects(b);
        AddKeys(b);
        AddController(b);
        AddTimeSwitchesAndScenes(b);
        return b.Take();
    }();
    return parameters;
}

void FillProductTemplate(TSqlDatabase& db, std::int64_t programId)
{
    // Every row for the program goes in under one savepoint, committed only after all parameters,
    // objects and values are written.
    TSqlSavepoint whole(db);
    std::vector<std::int64_t> devices;
    {
        TSqlStatement query(db, "SELECT id FROM device WHERE program_id = ?1 ORDER BY id");
        query.Bind(1, programId);
        while (query.Step())
            devices.push_back(query.Int64(0));
    }
    for (const TTemplateParameter& parameter : ProductTemplate()) {
        TSqlStatement addParameter(
            db, "INSERT INTO parameter (program_id, display_order, name, default_value) VALUES (?1, ?2, ?3, ?4)");
        addParameter.Bind(1, programId).Bind(2, parameter.DisplayOrder).Bind(3, parameter.Name);
        addParameter.Bind(4, parameter.DefaultValue);
        // This id ties the object and value rows below to the new parameter row.
        const std::int64_t parameterId = Insert(addParameter, db);
        for (const TTemplateObject& object : parameter.Objects) {
            TSqlStatement addObject(db, "INSERT INTO comm_object (program_id, parameter_id, parameter_value, number, "
                                        "type, name, function_text) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
            addObject.Bind(1, programId).Bind(2, parameterId).Bind(3, object.Value).Bind(4, object.Number);
            addObject.Bind(5, object.Type).Bind(6, object.Name).Bind(7, object.FunctionText);
            addObject.Run();
        }
        // Devices already on the program get a value row at the default for each new parameter; a
        // program without devices gets none.
        for (const std::int64_t device : devices) {
            TSqlStatement addValue(db,
                                   "INSERT INTO device_parameter (device_id, parameter_id, value) VALUES (?1, ?2, ?3)");
            addValue.Bind(1, device).Bind(2, parameterId).Bind(3, parameter.DefaultValue);
            const std::int64_t deviceParameter = Insert(addValue, db);
            // The row's id is narrowed to 32 bits for SetDeviceParameterValue, which is handed the
            // same default.
            SetDeviceParameterValue(db, static_cast<std::int32_t>(deviceParameter), parameter.DefaultValue);
        }
    }
    whole.Commit();
}

} // namespace host
