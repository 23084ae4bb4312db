/*
 * Selects the pieces of a hunter's look in two stages. GetAllAvatarParts reads the table and
 * yields the pieces for a gender, and the static filters then narrow such a list by part, shape or
 * color without touching the table. A caller can therefore read once and filter the same list many
 * times. Unlock phases are compared as numbers, so their values must rise in the order in which
 * pieces become available.
 */
#pragma once

#include "game/model/tables/Table.h"
#include "game/records/AppearanceDto.h"
#include "game/records/masters/AvatarDto.h"

namespace QVN::Model {

// These values are compared with the part number in the rows, so they must stay in step with the
// data.
enum class AvatarPartType : int { Body = 1, Face = 2, Hair = 3 };

/// Each phase also offers the pieces of the phases before it.
enum class UnlockPhase : int { Creation = 1, Change = 2, Extra = 3 };

/// The pieces from which a hunter's look is made, by ascending id.
class AvatarPartsModel
    : public MasterTable<AvatarPartsModel, Dto::AvatarPartsData, OrderedRowsById<Dto::AvatarPartsData>> {
public:
    AvatarPartsModel();

    using Parts = std::vector<Dto::AvatarPartsData>;

    // Replaces `out`, and sets `isNewest` from the table read.
    void GetAllAvatarParts(bool& isNewest, AvatarGender gender, UnlockPhase phase, Parts& out);
    // Pieces of every phase, for callers that apply a phase later or not at all.
    void GetAllAvatarParts(bool& isNewest, AvatarGender gender, Parts& out);

    // Each filter replaces `out` with the pieces of `in` that pass, in their order.
    static void GetAvatarPartsList(AvatarGender gender, UnlockPhase phase, AvatarPartType part, const Parts& in,
                                   Parts& out);
    // The variants named IgnoreUnlockPhase also let through pieces of phases that have not been
    // reached.
    static void GetAvatarPartsListIgnoreUnlockPhase(AvatarGender gender, AvatarPartType part, const Parts& in,
                                                    Parts& out);
    static void GetAvatarPartsListFilterShape(AvatarGender gender, UnlockPhase phase, AvatarPartType part,
                                              unsigned shape, const Parts& in, Parts& out);
    static void GetAvatarPartsListFilterShapeIgnoreUnlockPhase(AvatarGender gender, AvatarPartType part, unsigned shape,
                                                               const Parts& in, Parts& out);
    static void GetAvatarPartsListFilterColor(AvatarGender gender, UnlockPhase phase, AvatarPartType part,
                                              unsigned color, const Parts& in, Parts& out);
    static void GetAvatarPartsListFilterColorIgnoreUnlockPhase(AvatarGender gender, AvatarPartType part, unsigned color,
                                                               const Parts& in, Parts& out);
    // Shape and color must both match.
    static void GetAvatarPartsListFilterShapeColor(AvatarGender gender, UnlockPhase phase, AvatarPartType part,
                                                   unsigned shape, unsigned color, const Parts& in, Parts& out);
    static void GetAvatarPartsListFilterShapeColorIgnoreUnlockPhase(AvatarGender gender, AvatarPartType part,
                                                                    unsigned shape, unsigned color, const Parts& in,
                                                                    Parts& out);
};

} // namespace QVN::Model
