// The keys of a weapon section, in the order the writer writes them: the
// common keys of every type, then each type's own. Bombs and missiles share
// most of theirs; where their dialogs offer other values (warhead and
// guidance types) the key stands once for each.
#include "weapon_editor/data/weapon_kind.h"

namespace {

#define W(member) RECORD_FIELD(WeaponData, member)

constexpr uint32_t kBomb = RecordTypeBit(WDT_BOMB);
constexpr uint32_t kMissile = RecordTypeBit(WDT_MISSILE);
constexpr uint32_t kGuided = kBomb | kMissile;
constexpr uint32_t kRocketPod = RecordTypeBit(WDT_ROCKET_POD);
constexpr uint32_t kGunPod = RecordTypeBit(WDT_GUN_POD);
constexpr uint32_t kFuelTank = RecordTypeBit(WDT_FUEL_TANK);
constexpr uint32_t kRack = RecordTypeBit(WDT_WEAPONS_RACK);

constexpr RecordKey kWeaponKeys[] = {
    // Every type.
    TextKey("TypeName", W(TypeName)),
    TextKey("FullName", W(FullName)),
    TextKey("ModelName", W(ModelName)),
    FloatKey("Mass", W(Mass)),
    FloatKey("Diameter", W(Diameter)),
    FloatKey("Length", W(Length)),
    TokenSetKey("AttachmentType", W(WeaponFlags), kAttachmentGroups, WF_ALL_GROUPS),
    TextKey("NationName", W(NationName)),
    ShortKey("StartYear", W(StartYear)),
    ShortKey("EndYear", W(EndYear)),
    ShortKey("Availability", W(Availability)).Choices(kAvailabilities),
    ShortKey("BaseQuantity", W(BaseQuantity)),
    BoolKey("Exported", W(Exported)),
    ShortKey("ExportStartYear", W(ExportStartYear)).WhenReading(W(Exported)),
    ShortKey("ExportAvailability", W(ExportAvailability)).WhenReading(W(Exported)).Choices(kAvailabilities),
    IntKey("WeaponDataType", W(WeaponDataType)).Choices(kWeaponTypes),

    // Bombs and missiles.
    FlagKey("RailLaunched", W(WeaponFlags), WF_RAIL_LAUNCHED).Types(kMissile),
    FlagKey("RocketPod", W(WeaponFlags), WF_ROCKET_POD).Types(kMissile),
    FlagKey("Retarded", W(WeaponFlags), WF_RETARDED).Types(kGuided),
    FlagKey("Streamlined", W(WeaponFlags), WF_STREAMLINED).Types(kGuided),
    FlagKey("FinStabilized", W(WeaponFlags), WF_FIN_STABILIZED).Types(kGuided),
    FlagKey("SpinStabilized", W(WeaponFlags), WF_SPIN_STABILIZED).Types(kGuided),
    FlagKey("HasGrowl", W(WeaponFlags), WF_HAS_GROWL).Types(kMissile),
    // Written for bombs and missiles only, read for every type.
    TextKey("EffectClassName", W(EffectClassName)).Types(kGuided).ReadForAnyType(),
    FloatKey("ReleaseDelay", W(ReleaseDelay)).Types(kMissile),
    IntKey("WarheadType", W(Guided.WarheadType)).Types(kBomb).Choices(kWarheadTypes),
    IntKey("WarheadType", W(Guided.WarheadType)).Types(kMissile).Choices(kWarheadTypes, MISSILE_WARHEAD_COUNT),
    FloatKey("Explosives", W(Guided.Explosives)).Types(kGuided),
    FloatKey("FusingDistance", W(Guided.FusingDistance)).Types(kGuided),
    IntKey("GuidanceType", W(Guided.GuidanceType)).Types(kBomb).Choices(kBombGuidanceTypes),
    IntKey("GuidanceType", W(Guided.GuidanceType)).Types(kMissile).Choices(kGuidanceTypes),
    FloatKey("Accuracy", W(Guided.Accuracy)).Types(kGuided),
    FloatKey("MaxTurnRate", W(Guided.MaxTurnRate)).Types(kGuided),
    FloatKey("MaxLaunchG", W(Guided.MaxLaunchG)).Types(kGuided),
    FloatKey("LockonChance", W(Guided.LockonChance)).Types(kMissile),
    FloatKey("LaunchReliability", W(Guided.LaunchReliability)).Types(kGuided),
    FloatKey("ArmingTime", W(Guided.ArmingTime)).Types(kGuided),
    FloatKey("SeekerFOV", W(Guided.SeekerFOV)).Types(kGuided),
    FloatKey("SeekerGimbleLimit", W(Guided.SeekerGimbleLimit)).Types(kMissile),
    FloatKey("SeekerTrackRate", W(Guided.SeekerTrackRate)).Types(kGuided),
    FloatKey("SeekerRange", W(Guided.SeekerRange)).Types(kGuided),
    FloatKey("MinLaunchRange", W(Guided.MinLaunchRange)).Types(kMissile),
    FloatKey("MaxLaunchRange", W(Guided.MaxLaunchRange)).Types(kMissile),
    FloatKey("Duration", W(Guided.Duration)).Types(kMissile),
    FloatKey("CounterCountermeasure", W(Guided.CounterCountermeasure)).Types(kMissile),
    FloatKey("NoiseRejection", W(Guided.NoiseRejection)).Types(kMissile),
    HexKey("CapabilityFlags", W(Guided.CapabilityFlags)).Types(kMissile).Choices(kCapabilities),
    FloatKey("BoosterStart", W(Guided.BoosterStart)).Types(kMissile),
    FloatKey("BoosterDuration", W(Guided.BoosterDuration)).Types(kMissile),
    FloatKey("BoosterAccel", W(Guided.BoosterAccel)).Types(kMissile),
    TextKey("BoosterEffectName", W(Guided.BoosterEffectName)).Types(kMissile),
    TextKey("BoosterSoundName", W(Guided.BoosterSoundName)).Types(kMissile),
    VectorKey("BoosterPosition", W(Guided.BoosterPosition)).Types(kMissile),
    FloatKey("SustainerDuration", W(Guided.SustainerDuration)).Types(kMissile),
    FloatKey("SustainerAccel", W(Guided.SustainerAccel)).Types(kMissile),
    TextKey("SustainerEffectName", W(Guided.SustainerEffectName)).Types(kMissile),
    TextKey("SustainerSoundName", W(Guided.SustainerSoundName)).Types(kMissile),
    TextKey("InFlightEffectName", W(Guided.InFlightEffectName)).Types(kMissile),
    TextKey("InFlightSoundName", W(Guided.InFlightSoundName)).Types(kMissile),

    // Rocket pods.
    TextKey("RocketTypeName", W(RocketPod.RocketTypeName)).Types(kRocketPod),
    IntKey("NumRockets", W(RocketPod.NumRockets)).Types(kRocketPod).Range(0, MAX_ROCKETS, kClampOnRead),
    FloatKey("ROF", W(RocketPod.ROF)).Types(kRocketPod),
    TextKey("FireEffectName", W(RocketPod.FireEffectName)).Types(kRocketPod),
    FloatKey("FireEffectTime", W(RocketPod.FireEffectTime)).Types(kRocketPod),
    TextKey("FrontCoverNodeName", W(RocketPod.FrontCoverNodeName)).Types(kRocketPod),
    TextKey("RearCoverNodeName", W(RocketPod.RearCoverNodeName)).Types(kRocketPod),
    FlagKey("ShowRockets", W(WeaponFlags), WF_SHOW_ROCKETS).Types(kRocketPod),
    VectorKey("Rocket%02dPosition", W(RocketPod.RocketPositions), W(RocketPod.NumRockets)).Types(kRocketPod),

    // Gun pods.
    TextKey("GunTypeName", W(GunPod.GunTypeName)).Types(kGunPod),
    IntKey("MaxRounds", W(GunPod.MaxRounds)).Types(kGunPod),
    VectorKey("MuzzlePosition", W(GunPod.MuzzlePosition)).Types(kGunPod),
    VectorKey("LightPosition", W(GunPod.LightPosition)).Types(kGunPod),
    VectorKey("AimDirection", W(GunPod.AimDirection)).Types(kGunPod),
    // A number, not a boolean: "0" or "1" (the dialog's check box).
    IntKey("EjectShells", W(GunPod.EjectShells)).Types(kGunPod).Range(0, 1),
    VectorKey("EjectPosition", W(GunPod.EjectPosition)).Types(kGunPod).When(W(GunPod.EjectShells)),
    VectorKey("EjectVelocity", W(GunPod.EjectVelocity)).Types(kGunPod).When(W(GunPod.EjectShells)),

    // Fuel tanks.
    FloatKey("MaxFuelAmount", W(FuelTank.MaxFuelAmount)).Types(kFuelTank),
    BoolKey("Asymmetrical", W(FuelTank.Asymmetrical)).Types(kFuelTank),
    TextKey("RightModelName", W(FuelTank.RightModelName)).Types(kFuelTank).When(W(FuelTank.Asymmetrical)),

    // Weapons racks: the rack type is the record's StationClass.
    TokenKey("WeaponsRackType", W(StationClass), kRackTypes).Types(kRack),
    IntKey("NumWeapons", W(Rack.NumWeapons)).Types(kRack).Range(0, MAX_RACK_WEAPONS, kClampOnRead),
    FloatKey("LoadLimit", W(Rack.LoadLimit)).Types(kRack),
    FloatKey("LengthLimit", W(Rack.LengthLimit)).Types(kRack),
    VectorKey("Attachment%02dPosition", W(Rack.AttachmentPositions), W(Rack.NumWeapons)).Types(kRack),
    AnglesKey("Attachment%02dAngle", W(Rack.AttachmentAngles), W(Rack.NumWeapons)).Types(kRack),
};

#undef W

}  // namespace

RecordKeys WeaponKind::Keys() { return kWeaponKeys; }
