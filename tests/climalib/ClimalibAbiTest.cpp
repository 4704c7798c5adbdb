// Uses libclimalib.so as the program does: through the public headers of its eight classes,
// allocating the objects itself, calling the imported functions and freeing the objects through
// the base class.
#include "climalib/RaumtemperaturSchaltuhr.h"
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerFunktionalitaet.h"
#include "climalib/ReglerRaumtemperaturMessung.h"
#include "climalib/ReglerSollwerte.h"
#include "climalib/ReglerStellgroessenStatusAusgabe.h"
#include "climalib/ReglernebenstellenFunktion.h"
#include "climalib/ReglernebenstellenRaumtemperaturMessung.h"
#include "outside/datacore/MainWindowMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

static_assert(std::has_virtual_destructor_v<TDataBasis>, "objects are freed through the base class");

// The main window as the objects see it: it hands out handles and records, finds registered
// objects and carries out every device request.
class MainWindow {
public:
    // Objects receive this handle and send every request to the window behind it, which ends in
    // Answer.
    platform::HWND Handle() const { return registration_.Handle(); }
    // Keyed by the object's handle, so a second object with the same handle replaces the first.
    void Register(TDataBasis& object) { objects_[object.GetHandle()] = &object; }
    void Unregister(const TDataBasis& object) { objects_.erase(object.GetHandle()); }
    // Creates the record on first use with System and Parent 0.
    TDatenStruktur& Record(std::int32_t handle) { return Find(handle, 0, 0); }

private:
    TDatenStruktur& Find(std::int32_t handle, std::int32_t system, std::int32_t parent)
    {
        // try_emplace inserts a default record only for a new handle, so the system and parent
        // passed by later requests for the same handle are ignored.
        const auto [it, created] = records_.try_emplace(handle);
        if (created) {
            it->second.Handle = handle;
            it->second.System = system;
            it->second.Parent = parent;
        }
        return it->second;
    }

    platform::LRESULT Answer(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam)
    {
        // The high 16 bits of wParam carry the system; for WM_USER_GETDATENSATZ the low 16 bits
        // carry the parent, so wParam 0x00010007 means system 1 and parent 7.
        const auto system = static_cast<std::int32_t>(wParam >> 16);
        const auto handle = static_cast<std::int32_t>(lParam);
        switch (message) {
        case WM_USER_GETEIBHANDLE:
            return reinterpret_cast<platform::LRESULT>(&handles_);
        case WM_USER_GETDATAPOINTER: {
            // Here wParam, not lParam, is the handle looked up; an unregistered handle answers
            // null.
            const auto it = objects_.find(static_cast<std::int32_t>(wParam));
            return reinterpret_cast<platform::LRESULT>(it == objects_.end() ? nullptr : it->second);
        }
        case WM_USER_GETDATENSATZ:
            return reinterpret_cast<platform::LRESULT>(
                &Find(handle, system, static_cast<std::int32_t>(wParam & 0xFFFF)));
        case WM_USER_GETDATENSATZANYPARENT:
            // The whole wParam is the system, and a new record gets parent -1.
            return reinterpret_cast<platform::LRESULT>(&Find(handle, static_cast<std::int32_t>(wParam), -1));
        case WM_USER_FINDDATENSATZ: {
            const auto it = records_.find(handle);
            // Only looks a record up, never creates one, and answers null for a record of another
            // system.
            return reinterpret_cast<platform::LRESULT>(
                it == records_.end() || it->second.System != static_cast<std::int32_t>(wParam) ? nullptr : &it->second);
        }
        case WM_USER_DELETENEXTDATENSATZ:
            // Follows the Next chain from the given handle, erasing each record until a handle is
            // missing or not positive; a chain that loops back stops because the erased record is
            // no longer found.
            for (std::int32_t next = handle; next > 0;) {
                const auto it = records_.find(next);
                if (it == records_.end())
                    break;
                next = it->second.Next;
                records_.erase(it);
            }
            return 0;
        case WM_USER_USERDEVICEMESSAGE:
        case WM_USER_DATENTRANSPORT:
        case WM_USER_GETACCESSMODE:
            // These device requests always report success, so the objects' creation and deletion
            // steps succeed here.
            return 1;
        default:
            return 0;
        }
    }

    // Lists handle 7, the same number as DeviceObject, the parent of the top-level functions.
    TEibHandle handles_{std::list<int>{7}};
    std::map<std::int32_t, TDatenStruktur> records_;
    std::map<std::int32_t, TDataBasis*> objects_;
    // Declared last, so it is built after the maps the callback reads and destroyed before them;
    // no message can reach Answer while they are gone.
    platform::TWindowRegistration registration_{
        [this](platform::UINT m, platform::WPARAM w, platform::LPARAM l) { return Answer(m, w, l); }};
};

constexpr std::int32_t System = 1;
constexpr std::int32_t DeviceObject = 7;

class ClimalibAbi : public ::testing::Test {
protected:
    // A new function as the program creates one: allocated by the program, constructed with the
    // main window, the parent's System and Handle, the default name and handle 0; then position,
    // record, registration and its objects.
    template <class T>
    T& Create(std::int32_t parent, const char* name, int posId)
    {
        // Handle 0 is passed; every handle used afterwards is read back from the object.
        auto object = std::make_unique<T>(window.Handle(), System, parent, name, 0);
        T& created = *object;
        // All later calls go through the base-class reference, as the program holds the object.
        TDataBasis& base = created;
        base.SetPosId(posId);
        // Writes the object into the record the window keeps for its handle, created with system
        // and parent 0 if new.
        base.Write(window.Record(base.GetHandle()));
        // Registered before CreateObjects so a pointer request for this handle already finds the
        // object.
        window.Register(base);
        EXPECT_TRUE(created.CreateObjects()) << name;
        // The lambda keeps a reference to the object; it stays valid when the vector grows,
        // because moving the unique_ptr does not move the object it owns.
        functions.push_back({std::move(object), [&created] { return created.DeleteObjects(); }});
        return created;
    }

    // A function as the program holds it: the object, freed through the base class, and its
    // imported DeleteObjects.
    struct Function {
        std::unique_ptr<TDataBasis> object;
        std::function<bool()> deleteObjects;
    };

    MainWindow window;
    std::vector<Function> functions;
};

TEST_F(ClimalibAbi, TheProgramCreatesUsesAndFreesEveryClass)
{
    auto& regler = Create<TReglerFunktion>(DeviceObject, "Raumtemperaturregler-Funktion", 0);
    // This handle is the parent of the controller's six sub-functions.
    const std::int32_t r = regler.GetHandle();
    auto& sollwerte = Create<TReglerSollwerte>(r, "Sollwerte", 1);
    Create<TReglerFunktionalitaet>(r, "Funktionalit\xE4t", 2);
    auto& messung = Create<TReglerRaumtemperaturMessung>(r, "Raumtemperaturmessung", 3);
    auto& ausgabe = Create<TReglerStellgroessenStatusAusgabe>(r,
                                                              "Stellgr\xF6\xDF"
                                                              "en- und Status-Ausgabe",
                                                              4);
    auto& schaltuhr = Create<TRaumtemperaturSchaltuhr>(r, "Raumtemperatur-Schaltuhr", 5);
    auto& nebenstelle = Create<TReglernebenstellenFunktion>(DeviceObject, "Reglernebenstellen-Funktion", 5);
    Create<TReglernebenstellenRaumtemperaturMessung>(nebenstelle.GetHandle(), "Raumtemperaturmessung", 1);

    // The expected types in creation order; each must be both the object's type and the one in its
    // record.
    const std::vector<int> types{6576, 6577, 6578, 6579, 6580, 6581, 6593, 6594};
    ASSERT_EQ(functions.size(), types.size());
    for (std::size_t i = 0; i < functions.size(); ++i) {
        EXPECT_EQ(functions[i].object->GetTyp(), types[i]);
        EXPECT_EQ(window.Record(functions[i].object->GetHandle()).Typ, types[i]);
    }

    // The operations the program calls by name.
    EXPECT_EQ(regler.GetValueOfRegelkreise(), 0);
    EXPECT_EQ(regler.GetValueOfReglerBetriebsart(), 0);
    // A pointer into the object, so writing through it changes the object's own switching data.
    TMapSchaltDaten* map = schaltuhr.GetPointerMapSchaltDaten();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->size(), 28u);
    EXPECT_EQ(schaltuhr.RaumtempSchaltuhrAktiv, T_DB_EnumDataBasis::Nein) << "read directly by the program";
    EXPECT_TRUE(messung.ModifyValueTemperaturErfassung(false));
    EXPECT_TRUE(messung.ModifyValueExternerTempFuehler(false));
    EXPECT_TRUE(sollwerte.ModifyValueEigeneSollwerteRk2(T_DB_EnumDataBasis::Nein, false));
    EXPECT_TRUE(sollwerte.ModifyValueAenderungSollwerte(false));
    EXPECT_TRUE(ausgabe.ModifyValueAusgabeStellgroessen());
    EXPECT_TRUE(ausgabe.ModifyValueMeldungHeizen(T_DB_EnumDataBasis::Nein, false));
    EXPECT_TRUE(ausgabe.ModifyValueMeldungKuehlen(T_DB_EnumDataBasis::Nein, false));

    // Deleting: children first, each object's communication objects before the object.
    for (auto it = functions.rbegin(); it != functions.rend(); ++it) {
        EXPECT_TRUE(it->deleteObjects()) << it->object->GetTyp();
        window.Unregister(*it->object);
        it->object.reset();
    }
}

TEST_F(ClimalibAbi, AnObjectRestoredFromItsRecordIsFreedThroughTheBaseClass)
{
    auto& schaltuhr = Create<TRaumtemperaturSchaltuhr>(DeviceObject, "Raumtemperatur-Schaltuhr", 5);
    (*schaltuhr.GetPointerMapSchaltDaten())[1] = {7, 30, 1, 0, 1};
    TDatenStruktur& record = window.Record(schaltuhr.GetHandle());
    // Written again so the record holds the changed entry.
    schaltuhr.Write(record);

    // Built from the record's own system, parent, name and handle, as when saved data is loaded.
    std::unique_ptr<TDataBasis> restored = std::make_unique<TRaumtemperaturSchaltuhr>(
        window.Handle(), record.System, record.Parent, record.Name, record.Handle);
    restored->InitFromDB(record);
    EXPECT_EQ(restored->GetHandle(), schaltuhr.GetHandle());
    // A dynamic_cast to a reference throws std::bad_cast if the restored object is of another
    // class.
    auto& copy = dynamic_cast<TRaumtemperaturSchaltuhr&>(*restored);
    // The entry set above comes back from the record as one packed integer.
    EXPECT_EQ(copy.GetSchaltDatenIntFromMap(1), 16844574);
    // Freed through a TDataBasis pointer, which the static_assert above makes well defined.
    restored.reset();
}

} // namespace
