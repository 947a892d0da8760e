// The keys of a weapon section, in the order the writer writes them: the
// common keys of every type, then each type's own, each with what the edit
// dialogs show of it. Bombs and missiles share most of theirs; where their
// dialogs offer other values (warhead and guidance types) or enable a field
// by another rule (the guided values) the key stands once for each.
#include "weapon_editor/data/weapon_keys.h"

#include "weapon_editor/data/weapon_kind.h"

namespace {

// W(member) names a WeaponData field for the key builders below. It is undefined after the table,
// so the short name reaches no later code.
#define W(member) RECORD_FIELD(WeaponData, member)

using weapon_keys::kBombGuided;
using weapon_keys::kMissileGuided;

// One mask bit per record type. A key's Types() mask lists the types whose sections carry it. A
// key without Types(), like the common block from TypeName to WeaponDataType, applies to every
// type.
constexpr uint32_t kBomb = RecordTypeBit(WDT_BOMB);
constexpr uint32_t kMissile = RecordTypeBit(WDT_MISSILE);
// Covers both bombs and missiles for keys they treat alike. Keys that differ between the two, such
// as WarheadType with the missile list cut to MISSILE_WARHEAD_COUNT entries, are listed twice with
// disjoint masks. That way a record matches exactly one entry.
constexpr uint32_t kGuided = kBomb | kMissile;
// A rocket pod's RocketTypeName is marked NamesOwn(kGuided, ...), so the reference check expects
// it to name a bomb or missile record of the same document.
constexpr uint32_t kRocketPod = RecordTypeBit(WDT_ROCKET_POD);
// GunTypeName is marked NamesOther, so the check takes it as the name of a gun from elsewhere, not
// of a weapon record here.
constexpr uint32_t kGunPod = RecordTypeBit(WDT_GUN_POD);
// A fuel tank has three keys of its own. RightModelName is read only while Asymmetrical is set.
constexpr uint32_t kFuelTank = RecordTypeBit(WDT_FUEL_TANK);
// A rack keeps its rack type in the common StationClass field through WeaponsRackType. Its
// per-slot positions and angles are counted by NumWeapons.
constexpr uint32_t kRack = RecordTypeBit(WDT_WEAPONS_RACK);

// A guidance value as each type's dialog enables it: while a guidance is chosen.
constexpr RecordKey ForBombs(RecordKey key) { return key.Types(kBomb).EnabledWhen(kBombGuided); }
// This has the same shape as ForBombs, but the condition is kMissileGuided: any nonzero
// GuidanceType. A bomb instead needs 4, 5, 6 or 8. For example, GuidanceType 7 enables a missile's
// Accuracy but not a bomb's. LockonChance, SeekerGimbleLimit and the launch ranges have only the
// missile form.
constexpr RecordKey ForMissiles(RecordKey key) { return key.Types(kMissile).EnabledWhen(kMissileGuided); }
// The sustainer's values: shown and stored only for a missile with a sustainer motor.
constexpr RecordKey ForSustainers(RecordKey key) {
  // Unlike the guidance rule, this tests a bit of CapabilityFlags, which the table lists before
  // these keys. A missile with CAP_SUSTAINER_MOTOR set carries its sustainer values whatever its
  // GuidanceType.
  return key.Types(kMissile).EditedWhen(IfAnyBit(W(Guided.CapabilityFlags), CAP_SUSTAINER_MOTOR));
}

// Some fields are shared. WeaponFlags holds both the AttachmentType token set, which takes no
// group as WF_ALL_GROUPS, and the single-bit FlagKeys. StationClass holds the rack type. Some keys
// are conditional: export values are read only when Exported is set, eject vectors only with
// EjectShells, and RightModelName only when Asymmetrical is set. Counted arrays such as
// Rocket%02dPosition and Attachment%02dAngle take their count field as a third argument, and that
// field's Range keeps it within MAX_ROCKETS or MAX_RACK_WEAPONS.
constexpr RecordKey kWeaponKeys[] = {
    // Every type.
    TextKey("TypeName", W(TypeName)).Label("Type").Required(),
    TextKey("FullName", W(FullName)).Label("Full Name"),
    TextKey("ModelName", W(ModelName)).Label("3D Model Name"),
    FloatKey("Mass", W(Mass)).Label("Mass (kg)"),
    FloatKey("Diameter", W(Diameter)).Label("Diameter (m)"),
    FloatKey("Length", W(Length)).Label("Length (m)"),
    TokenSetKey("AttachmentType", W(WeaponFlags), kAttachmentGroups, WF_ALL_GROUPS).Label("Attachment Type"),
    TextKey("NationName", W(NationName)).Label("Nation Name:"),
    ShortKey("StartYear", W(StartYear)).Label("Start Year"),
    ShortKey("EndYear", W(EndYear)).Label("End Year"),
    ShortKey("Availability", W(Availability)).Choices(kAvailabilities).Label("Availability"),
    ShortKey("BaseQuantity", W(BaseQuantity)).Label("Base Quantity"),
    BoolKey("Exported", W(Exported)).Label("Exported"),
    ShortKey("ExportStartYear", W(ExportStartYear)).WhenReading(W(Exported)).Label("Export Start Year"),
    ShortKey("ExportAvailability", W(ExportAvailability))
        .WhenReading(W(Exported))
        .Choices(kAvailabilities)
        .Label("Export Availability"),
    IntKey("WeaponDataType", W(WeaponDataType)).Choices(kWeaponTypes),

    // Bombs and missiles.
    FlagKey("RailLaunched", W(WeaponFlags), WF_RAIL_LAUNCHED).Types(kMissile).Label("Rail Launched"),
    FlagKey("RocketPod", W(WeaponFlags), WF_ROCKET_POD).Types(kMissile).Label("Rocket Pod"),
    FlagKey("Retarded", W(WeaponFlags), WF_RETARDED).Types(kGuided).Label("Retarded"),
    FlagKey("Streamlined", W(WeaponFlags), WF_STREAMLINED).Types(kGuided).Label("Streamlined"),
    FlagKey("FinStabilized", W(WeaponFlags), WF_FIN_STABILIZED).Types(kGuided).Label("Stabilizing Fins"),
    FlagKey("SpinStabilized", W(WeaponFlags), WF_SPIN_STABILIZED).Types(kGuided).Label("Spin Stabilized"),
    FlagKey("HasGrowl", W(WeaponFlags), WF_HAS_GROWL).Types(kMissile).Label("Seeker Growl"),
    // Written for bombs and missiles only, read for every type.
    TextKey("EffectClassName", W(EffectClassName)).Types(kGuided).ReadForAnyType().Label("Effect Class Name"),
    FloatKey("ReleaseDelay", W(ReleaseDelay)).Types(kMissile).Label("Release Delay (sec)"),
    IntKey("WarheadType", W(Guided.WarheadType)).Types(kBomb).Choices(kWarheadTypes).Label("Warhead Type"),
    IntKey("WarheadType", W(Guided.WarheadType))
        .Types(kMissile)
        .Choices(kWarheadTypes, MISSILE_WARHEAD_COUNT)
        .Label("Warhead Type"),
    FloatKey("Explosives", W(Guided.Explosives)).Types(kGuided).Label("Explosive Mass (kg)"),
    FloatKey("FusingDistance", W(Guided.FusingDistance)).Types(kGuided).Label("Fuzing Distance (m)"),
    IntKey("GuidanceType", W(Guided.GuidanceType))
        .Types(kBomb)
        .Choices(kBombGuidanceTypes)
        .UnlistedAsFirst()
        .Label("Guidance Type"),
    IntKey("GuidanceType", W(Guided.GuidanceType)).Types(kMissile).Choices(kGuidanceTypes).Label("Guidance Type"),
    ForBombs(FloatKey("Accuracy", W(Guided.Accuracy)).Label("Accuracy")),
    ForMissiles(FloatKey("Accuracy", W(Guided.Accuracy)).Label("Accuracy")),
    ForBombs(FloatKey("MaxTurnRate", W(Guided.MaxTurnRate)).Label("Max Turn Rate (g)")),
    ForMissiles(FloatKey("MaxTurnRate", W(Guided.MaxTurnRate)).Label("Max Turn Rate (g)")),
    ForBombs(FloatKey("MaxLaunchG", W(Guided.MaxLaunchG)).Label("Max Launch G")),
    ForMissiles(FloatKey("MaxLaunchG", W(Guided.MaxLaunchG)).Label("Max Launch G")),
    ForMissiles(FloatKey("LockonChance", W(Guided.LockonChance)).Label("Lock-on Chance")),
    ForBombs(FloatKey("LaunchReliability", W(Guided.LaunchReliability)).Label("Launch Reliability")),
    ForMissiles(FloatKey("LaunchReliability", W(Guided.LaunchReliability)).Label("Launch Reliability")),
    ForBombs(FloatKey("ArmingTime", W(Guided.ArmingTime)).Label("Arming Time (sec)")),
    ForMissiles(FloatKey("ArmingTime", W(Guided.ArmingTime)).Label("Arming Time (sec)")),
    ForBombs(FloatKey("SeekerFOV", W(Guided.SeekerFOV)).Label("Seeker FOV (deg)")),
    ForMissiles(FloatKey("SeekerFOV", W(Guided.SeekerFOV)).Label("Seeker FOV")),
    ForMissiles(FloatKey("SeekerGimbleLimit", W(Guided.SeekerGimbleLimit)).Label("Seeker Gimble Limit")),
    ForBombs(FloatKey("SeekerTrackRate", W(Guided.SeekerTrackRate)).Label("Seeker Track Rate (deg/sec)")),
    ForMissiles(FloatKey("SeekerTrackRate", W(Guided.SeekerTrackRate)).Label("Seeker Track Rate")),
    ForBombs(FloatKey("SeekerRange", W(Guided.SeekerRange)).Label("Seeker Range (km)").Shown(FieldUnit::kKilometres)),
    ForMissiles(
        FloatKey("SeekerRange", W(Guided.SeekerRange)).Label("Seeker Range (km)").Shown(FieldUnit::kKilometres)),
    ForMissiles(FloatKey("MinLaunchRange", W(Guided.MinLaunchRange))
                    .Label("Min Launch Range (km)")
                    .Shown(FieldUnit::kKilometres)),
    ForMissiles(FloatKey("MaxLaunchRange", W(Guided.MaxLaunchRange))
                    .Label("Max Launch Range (km)")
                    .Shown(FieldUnit::kKilometres)),
    FloatKey("Duration", W(Guided.Duration)).Types(kMissile).Label("Duration (sec)"),
    ForMissiles(FloatKey("CounterCountermeasure", W(Guided.CounterCountermeasure)).Label("CM Rejection")),
    ForMissiles(FloatKey("NoiseRejection", W(Guided.NoiseRejection)).Label("Noise Rejection")),
    // The dialog shows its bits as the capability boxes, "Target Aspect",
    // "Frequency Coverage" and "Sustainer Motor".
    HexKey("CapabilityFlags", W(Guided.CapabilityFlags)).Types(kMissile).Choices(kCapabilities),
    FloatKey("BoosterStart", W(Guided.BoosterStart)).Types(kMissile).Label("Booster Start (sec)"),
    FloatKey("BoosterDuration", W(Guided.BoosterDuration)).Types(kMissile).Label("Booster Duration (sec)"),
    FloatKey("BoosterAccel", W(Guided.BoosterAccel)).Types(kMissile).Label("Booster Accel (g)"),
    TextKey("BoosterEffectName", W(Guided.BoosterEffectName)).Types(kMissile).Label("Booster Effect Name"),
    TextKey("BoosterSoundName", W(Guided.BoosterSoundName)).Types(kMissile).Label("Booster Sound Name"),
    VectorKey("BoosterPosition", W(Guided.BoosterPosition)).Types(kMissile).Label("Effect Position (x, y, z)"),
    ForSustainers(FloatKey("SustainerDuration", W(Guided.SustainerDuration)).Label("Sustainer Duration (sec)")),
    ForSustainers(FloatKey("SustainerAccel", W(Guided.SustainerAccel)).Label("Sustainer Accel (g)")),
    ForSustainers(TextKey("SustainerEffectName", W(Guided.SustainerEffectName)).Label("Sustainer Effect Name")),
    ForSustainers(TextKey("SustainerSoundName", W(Guided.SustainerSoundName)).Label("Sustainer Sound Name")),
    TextKey("InFlightEffectName", W(Guided.InFlightEffectName)).Types(kMissile).Label("InFlight Effect Name"),
    TextKey("InFlightSoundName", W(Guided.InFlightSoundName)).Types(kMissile).Label("InFlight Sound Name"),

    // Rocket pods.
    TextKey("RocketTypeName", W(RocketPod.RocketTypeName)).Types(kRocketPod).Label("Rocket Name").NamesOwn(kGuided, "a bomb or missile"),
    IntKey("NumRockets", W(RocketPod.NumRockets))
        .Types(kRocketPod)
        .Range(0, MAX_ROCKETS, kCountRange)
        .Label("Num. Rockets"),
    FloatKey("ROF", W(RocketPod.ROF)).Types(kRocketPod).Label("ROF (rds/sec)"),
    TextKey("FireEffectName", W(RocketPod.FireEffectName)).Types(kRocketPod).Label("Fire Effect Name"),
    FloatKey("FireEffectTime", W(RocketPod.FireEffectTime)).Types(kRocketPod).Label("Effect Time"),
    TextKey("FrontCoverNodeName", W(RocketPod.FrontCoverNodeName)).Types(kRocketPod).Label("Front Cover Node Name"),
    TextKey("RearCoverNodeName", W(RocketPod.RearCoverNodeName)).Types(kRocketPod).Label("Rear Cover Node Name"),
    FlagKey("ShowRockets", W(WeaponFlags), WF_SHOW_ROCKETS).Types(kRocketPod).Label("Show Rockets in Pod"),
    VectorKey("Rocket%02dPosition", W(RocketPod.RocketPositions), W(RocketPod.NumRockets))
        .Types(kRocketPod)
        .Label("Rocket Position"),

    // Gun pods.
    TextKey("GunTypeName", W(GunPod.GunTypeName)).Types(kGunPod).Label("Gun Name").NamesOther(),
    IntKey("MaxRounds", W(GunPod.MaxRounds)).Types(kGunPod).Label("Ammo"),
    VectorKey("MuzzlePosition", W(GunPod.MuzzlePosition)).Types(kGunPod).Label("Muzzle Position"),
    VectorKey("LightPosition", W(GunPod.LightPosition)).Types(kGunPod).Label("Light Position"),
    VectorKey("AimDirection", W(GunPod.AimDirection)).Types(kGunPod).Label("Aim Direction"),
    // A number, not a boolean: "0" or "1" (the dialog's check box).
    IntKey("EjectShells", W(GunPod.EjectShells)).Types(kGunPod).Range(0, 1).CheckBox().Label("Eject Shells"),
    VectorKey("EjectPosition", W(GunPod.EjectPosition))
        .Types(kGunPod)
        .When(W(GunPod.EjectShells))
        .Label("Eject Shell Position"),
    VectorKey("EjectVelocity", W(GunPod.EjectVelocity))
        .Types(kGunPod)
        .When(W(GunPod.EjectShells))
        .Label("Eject Shell Velocity"),

    // Fuel tanks.
    FloatKey("MaxFuelAmount", W(FuelTank.MaxFuelAmount)).Types(kFuelTank).Label("Capacity (kg)"),
    BoolKey("Asymmetrical", W(FuelTank.Asymmetrical)).Types(kFuelTank).Label("Asymmetrical"),
    TextKey("RightModelName", W(FuelTank.RightModelName))
        .Types(kFuelTank)
        .When(W(FuelTank.Asymmetrical))
        .Label("Right 3D Model Name"),

    // Weapons racks: the rack type is the record's StationClass.
    TokenKey("WeaponsRackType", W(StationClass), kRackTypes).Types(kRack).Label("Rack Type"),
    IntKey("NumWeapons", W(Rack.NumWeapons)).Types(kRack).Range(0, MAX_RACK_WEAPONS, kCountRange).Label("Num Weapons"),
    FloatKey("LoadLimit", W(Rack.LoadLimit)).Types(kRack).Label("Load Limit, each (kg)"),
    FloatKey("LengthLimit", W(Rack.LengthLimit)).Types(kRack).Label("Length Limit (m)"),
    VectorKey("Attachment%02dPosition", W(Rack.AttachmentPositions), W(Rack.NumWeapons))
        .Types(kRack)
        .Label("Attachment Position"),
    AnglesKey("Attachment%02dAngle", W(Rack.AttachmentAngles), W(Rack.NumWeapons))
        .Types(kRack)
        .Label("Attachment Angle"),
};

#undef W

}  // namespace

// Returns the whole table. CheckReferences walks the same table for its named-record keys. Entries
// sharing a name are told apart only by their type masks. Reordering, merging or re-masking
// entries therefore changes both which entry a record uses and the order keys are written in.
RecordKeys WeaponKind::Keys() { return kWeaponKeys; }
