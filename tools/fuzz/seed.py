"""seed.py TARGET CONTENT CORPUS: writes well-formed first inputs for a fuzz target, and the response target's keys."""

import io
import json
import sys
import zipfile
from pathlib import Path


def response(content):
    yield b'{"code":"1001"}'
    yield b"HTTP/1.1 200 OK\nSet-Cookie: session=1; Path=/\n"
    # Text after a NUL byte, and a row nested far deeper than any reader allows, within the fuzzer's length.
    yield b'{"code":"1001"}\0garbage'
    yield b"[1]\0[2]"
    row = b'{"id":1,"x":' + b"[" * 4000 + b"]" * 4000 + b"}"
    yield b'{"user_notifications":[{"table":"hunters","revision":2,"updated":[' + row + b'],"deleted":[]}],"masters":[]}'
    for table in sorted(content.glob("masters/*.json")):
        yield json.dumps(json.loads(table.read_text())[:1], ensure_ascii=False).encode()
    for answer in MENU_ANSWERS:
        yield json.dumps(answer, ensure_ascii=False).encode()


PIECE = {"id": 7, "hunter_id": 200001, "equip_id": 1, "state": 1, "equip_type": 101, "level": 30, "exp": 0,
         "limit_breakthrough_count": 4, "skill_level": 1, "success_rate": 5, "durability": 100}
HUNTER = {"id": 200002, "name": "ハンター", "level": 12, "commend_id": 1}
GUILD = {"id": 3, "name": "団", "hunter_id": 200002, "level": 2, "current_member_count": 2, "max_member_count": 20,
         "members": [{"guild_id": 3, "hunter_id": 200002, "rank": 1, "funds": {"gold": 1000, "crystal": 5}}],
         "effects": [{"item_id": 3003, "type": 23, "end_at": 1800000000}], "funds": {"current_gold": 500}}
# Answers of the menus' endpoints, as the server gives them, for the fuzzer to start from.
MENU_ANSWERS = [
    {"payment_gold": 200, "upgrade_type": 2, "prev_level": 1, "prev_exp": 0, "prev_skill_level": 1,
     "updated_level": 4, "updated_exp": 30, "updated_skill_level": 2},
    {"payment_gold": 5000, "record_updated": True, "base_hunter_equip": PIECE,
     "evolved_hunter_equip": dict(PIECE, equip_id=2, level=1)},
    {"get_gold": 2147483647},
    {"hunter_autoupgrades": [{"hunter_id": 200001, "slot_no": 1, "hunter_equip_id": 7, "end_at": 1800000000},
                             {"hunter_id": 200001, "slot_no": 2}]},
    {"extended_slot": 3, "payment_crystal": 10},
    {"payment_amount": 250, "results": [{"rarity": 5, "prizes": [{"type": 1, "id": 12, "quantity": 1}]}] * 10,
     "new_equip_ids": [7, 8], "new_pet_ids": []},
    {"receive_stock_ids": [1, 2], "remain_stock_ids": [3]},
    {"history": [{"id": 1, "hunter_id": 200001, "state": 2, "contents": {"type": 2, "id": 12, "quantity": 7},
                  "description": "ミッション「初陣」の報酬です。", "expired_at": 1800000000}]},
    {"battleshop_items": [{"battleshop_id": 1, "inventory": {"type": 2, "id": 12, "quantity": 1}, "name": "回復薬",
                           "cost": 30, "buy_limit": 5, "time_limit": 1800000000}]},
    {"billing_limits": [{"age_group": 1, "limit": 5000}], "confirmed": False},
    {"guild": GUILD},
    {"applies": [{"id": 1, "state": 1, "guild_id": 3, "hunter_id": 200001, "message": "", "hunter": HUNTER}],
     "total": 1},
    {"invitations": [{"id": 1, "guild_id": 3, "hunter_id": 200002, "opponent_id": 200001, "guild_name": "団",
                      "hunter_name": "ハンター", "guild": GUILD, "hunter": HUNTER}]},
    {"hunters": [HUNTER], "friends": [{"id": 200002, "hunter_id": 200001, "opponent_id": 200002, "state": 2}]},
    {"messages": [{"id": 1, "hunter_id": 200002, "text": "よろしく", "hunter": HUNTER}], "hunter": HUNTER},
    # The duel's.
    {"pvp_is_active": True, "pvp_room_id": "pvp-12"},
    {"pvp_is_active": False, "pvp_rooms": [{"id": "pvp-12"}, {"id": "pvp-13"}]},
    {"hunter_id": 200002, "battle_coin": 120, "pvp_score": 1516, "rank": 3},
    {"defeat_type": 1, "winner_hunter_id": 200001,
     "player_1": {"hunter": 200001, "before_rank": 4, "after_rank": 3, "add_battle_coin": 10},
     "player_2": {"hunter": 1000, "add_battle_coin": 2}},
    {"pvp_is_active": True, "histories": [{"opponent_hunter": HUNTER, "pvp_result": 1, "history_at": 1800000000},
                                          {"opponent_hunter": HUNTER, "pvp_result": 3, "history_at": 1800000001}]},
    {"rankings": [{"rank": 1, "rank_uniq": 1, "score": 1600, "hunter": HUNTER}],
     "rankings_around": [{"rank": 1, "rank_uniq": 1, "score": 1600, "hunter": HUNTER}]},
    {"reward_lists": [{"title": "1位", "rewards": [{"inventory": {"type": 1, "id": 12, "quantity": 3},
                                                   "title": "回復薬", "detail": "3個"}]}]},
]


def response_keys(content):
    """Every key that an answer or a master row uses, for the fuzzer to put in its mutations."""
    keys = set()

    def gather(value):
        if isinstance(value, dict):
            for key, inner in value.items():
                keys.add(key)
                gather(inner)
        elif isinstance(value, list):
            for inner in value:
                gather(inner)

    gather(MENU_ANSWERS)
    for table in sorted(content.glob("masters/*.json")):
        gather(json.loads(table.read_text())[:1])
    return sorted(keys)


def room(_content):
    """An event for each code, whose payload nests tables of bytes and of ints. See platform/rooms/Protocol.cpp."""
    def table(values):
        return bytes([0x80 + len(values)]) + b"".join(bytes([key]) + value for key, value in enumerate(values))

    state = table([b"\x01", b"\x92\x01\x01"] * 7)
    pair = table([state, state])
    for code in range(128):
        for payload in (state, pair, table([pair] * 5)):
            yield b"\x94\x02\x65\x00\x81" + bytes([code]) + payload


def archive(content):
    for path in sorted(content.glob("assets/**/*.zip"), key=lambda path: path.stat().st_size)[:8]:
        yield path.read_bytes()
    for name in ("folder/", "folder/file", "../file", "folder/./../file"):
        made = io.BytesIO()
        with zipfile.ZipFile(made, "w", zipfile.ZIP_DEFLATED) as entries:
            entries.writestr(name, "text " * 20)
            entries.writestr("other", "", zipfile.ZIP_STORED)
        yield made.getvalue()


target, content_folder, corpus = sys.argv[1:]
seeds = {"response": response, "room": room, "duel": lambda _content: [], "archive": archive}[target]
for number, seed in enumerate(seeds(Path(content_folder))):
    Path(corpus, f"seed-{number}").write_bytes(seed)
if target == "response":
    # Beside the corpus, where the run script finds it.
    with open(Path(corpus).parent / "keys.dict", "w", encoding="utf-8") as dictionary:
        for key in response_keys(Path(content_folder)):
            dictionary.write(json.dumps('"' + key + '"') + "\n")
