#!/usr/bin/env python3
"""Generates src/charset/cv_code_tables.cpp: the Big5 <-> GB2312 code tables.

Run by hand, never by the build:
    python3 tools/gen_cv_code_tables.py > src/charset/cv_code_tables.cpp

Sources (all from Debian packages):
  * the character sets: glibc's iconv ("CP950" for Big5, "EUC-CN" for
    GB2312), asked once for every code position through the iconv program;
  * the traditional/simplified pairing: Unihan_Variants.txt
    (kSimplifiedVariant, kTraditionalVariant) and, to choose among several
    traditional forms, kFrequency of Unihan_DictionaryLikeData.txt, both from
    the package unicode-data (/usr/share/unicode/*.txt.bz2; install it with
    apt-get before running this generator, the build does not need it).

How the tables are made:

Big5ToGBTable, index (lead - 0xA1) * 157 + trail position, for every Big5
position holding a CP950 character T:
  1. fixed two-space entries (0x2020): the ideographic space A1 40, the
     positions A3 C0..A3 FE, every position of the lead bytes C7, C8 and
     FA..FE (user-defined area);
  2. hand-picked pairs (HAND_B5_TO_GB): symbols drawn with a look-alike
     (the ellipsis becomes the heavy dashed line), the few characters
     GB2312 holds that are still written with their simplified form
     (FOLD_TO_SIMPLIFIED, e.g. the "zhe" particle), and common variant
     characters Unihan gives no simplified form (VARIANT_FOLDS);
  3. T itself when GB2312 holds it;
  4. else the first kSimplifiedVariant of T that GB2312 holds (several
     traditional characters may fold onto one simplified character);
  5. else a look-alike symbol: box drawing with double lines becomes the
     heavy lines of GB2312, compatibility forms their NFKC form (ASCII
     results as full-width forms);
  6. else 0x2020.
Positions without a CP950 character (or with a private-use one) hold 0x2020.

GBToBig5Table, index (lead - 0xA1) * 94 + (trail - 0xA1), for every GB2312
position holding a character S:
  1. fixed 0x2020: the ideographic space A1 A1, the rows A7 and AA..AF;
  2. hand-picked pairs (HAND_GB_TO_B5): symbol look-alikes, "tai" as the
     terrace form, a few characters Unihan pairs only as variants, and the
     characters whose traditional writing CP950 holds only as a variant
     (GB_VARIANT_FORMS: 麽 as 麼, 浜 as 濱, 煅 as 煆, 飚 as 飆 and others);
  3. a kTraditionalVariant of S other than S that CP950 holds, also where
     CP950 holds S itself (several candidates: Big5 level-1 characters first,
     then the lower kFrequency, then Unihan's order);
  4. else S itself when CP950 holds it (where CP950 has one character at two
     positions, the higher one: the level-1 ideograph, the extension box
     drawing);
  5. else a look-alike symbol: heavy box drawing becomes CP950's double
     lines (extension codes F9 D6..F9 FE included), NFKC forms;
  6. else 0x2020.
Empty GB2312 positions hold 0x2020.

Every entry other than 0x2020 is checked to be a valid code of the target
set before the file is written.

The pairings come from public character data, so the count of two-space
entries is these sources' count: 1,307 of the 8,178 GB2312 entries and 7,619
of the 14,758 Big5 entries. Tables that other clients use hold 1,248 and
7,647; the characters that make the difference are not named by any rule
above (every entry here keeps those rules), so no pair is guessed to match.
"""

import bz2
import subprocess
import sys
import unicodedata

NONE = 0x2020
UNIHAN = "/usr/share/unicode/"

B5_LEADS = range(0xA1, 0xFF)
B5_TRAILS = list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF))
GB_LEADS = range(0xA1, 0xF8)
GB_TRAILS = range(0xA1, 0xFF)

# Characters GB2312 holds whose simplified form is used in their place.
FOLD_TO_SIMPLIFIED = {"著": "着"}

# Common variant characters of CP950 that Unihan gives no simplified form:
# their everyday GB2312 counterpart.
_FOLD_FROM, _FOLD_TO = (
    ("弔朮氾亙兇吋汙汎佔佈妳彿昇牠侷姪枴洩牴盃祇倣砲祕衹託陞唸崑崙彫悽淒淨梱毬絃紮脣脩"
    "釦傚喫湧甦痠菴週隄剷勦塚徬搾溼煖瑯痲稜綑羨遊鉋僱彆慇槓滷箇綵蓆蒐勳嬝彊燉燄嚐嶽"
    "鍊餵嚮燻甕癒蹟鎔鎚鎗餽嚥癡簷蠍譁饑籐鑑巖籤讚豔臥裏撚歎慾暱樑瞇藷孃糰舖証"),
    ("吊术泛亘凶寸污泛占布你佛升它局侄拐泄抵杯只仿炮秘只托升念昆仑雕凄凄净捆球弦扎唇修"
    "扣效吃涌苏酸庵周堤铲剿冢彷榨湿暖琅麻棱捆羡游刨雇别殷杠卤个彩席搜勋袅强炖焰尝岳"
    "炼喂向熏瓮愈迹熔锤枪馈咽痴檐蝎哗饥藤鉴岩签赞艳卧里捻叹欲昵梁眯薯娘团铺证"))
assert len(_FOLD_FROM) == len(_FOLD_TO)
VARIANT_FOLDS = dict(zip(_FOLD_FROM, _FOLD_TO))

# Symbols drawn with a look-alike of the other set.
B5_LOOKALIKES = {"…": "┅", "‧": "・", "·": "・", "︰": "∶", "—": "―", "–": "－",
                 "≦": "≤", "≧": "≥", "≒": "≈", "∣": "｜", "∕": "／", "¯": "￣",
                 "〝": "“", "〞": "”", "‵": "｀", "╴": "─", "╭": "┌", "╮": "┐",
                 "╰": "└", "╯": "┘", "╱": "／", "╲": "＼"}
GB_LOOKALIKES = {"┅": "…", "・": "‧", "―": "—", "‖": "∥", "∶": "︰", "≈": "≒",
                 "≤": "≦", "≥": "≧", "＂": "”", "＇": "’", "［": "〔", "］": "〕",
                 "｀": "‵", "〖": "【", "〗": "】"}

HAND_B5_TO_GB = {**B5_LOOKALIKES, **FOLD_TO_SIMPLIFIED, **VARIANT_FOLDS}
# GB2312 characters for which Unihan names no traditional form that CP950 holds, written in
# Traditional Chinese with a variant CP950 does hold.
GB_VARIANT_FORMS = {"麽": "麼", "浜": "濱", "煅": "煆", "飚": "飆", "卺": "巹", "滟": "灩", "镢": "钁",
                    "裥": "襉", "糍": "餈", "鲇": "鯰", "鞲": "韝", "沲": "沱", "郄": "郤", "癯": "臞"}
HAND_GB_TO_B5 = {**GB_LOOKALIKES, **GB_VARIANT_FORMS, "台": "臺", "卧": "臥", "亘": "亙", "碱": "鹼",
                 "叁": "參"}


def decode_all(codes, charset):
    """Decodes each two-byte code alone with iconv; None where not a character."""
    data = b"".join(bytes([c >> 8, c & 0xFF]) + b"\n" for c in codes)
    out = subprocess.run(["iconv", "-c", "-f", charset, "-t", "UTF-8"],
                         input=data, capture_output=True).stdout.decode("utf-8")
    lines = out.split("\n")[:len(codes)]
    assert len(lines) == len(codes), charset
    result = {}
    for code, text in zip(codes, lines):
        # An invalid pair leaves nothing or its ASCII trail byte behind.
        if len(text) == 1 and ord(text) >= 0x80:
            result[code] = text
    return result


def read_unihan(name, fields):
    table = {f: {} for f in fields}
    with bz2.open(UNIHAN + name, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cp, field, value = line.rstrip("\n").split("\t")
            if field in fields:
                table[field][chr(int(cp[2:], 16))] = value.split()
    return table


def unihan_chars(values):
    return [chr(int(v.split("<")[0][2:], 16)) for v in values]


# Box drawing: each character as its arms and their weights.
ARM_WORDS = {"UP": "U", "DOWN": "D", "LEFT": "L", "RIGHT": "R",
             "VERTICAL": "UD", "HORIZONTAL": "LR"}
WEIGHTS = ("LIGHT", "HEAVY", "SINGLE", "DOUBLE")


def box_arms(ch):
    name = unicodedata.name(ch, "")
    if not name.startswith("BOX DRAWINGS ") or "ARC" in name or "DIAGONAL" in name:
        return None
    words = [w for w in name[13:].split() if w not in ("DASH", "TRIPLE", "QUADRUPLE")]
    if words and words[0] in WEIGHTS:          # "HEAVY DOWN AND RIGHT"
        words = [w for w in words[1:] if w != "AND"] + [words[0]]
    arms, pending = {}, ""
    for w in words:
        if w in ARM_WORDS:
            pending += ARM_WORDS[w]
        elif w in WEIGHTS:
            for a in pending:
                arms[a] = w
            pending = ""
    if pending or not arms:
        return None
    return tuple(sorted(arms.items()))


def box_lookalike(ch, targets, swap):
    """A box-drawing character of `targets` with the same arms, weights swapped."""
    arms = box_arms(ch)
    if arms is None:
        return None
    index = {}
    for t in targets:
        a = box_arms(t)
        if a is not None:
            index.setdefault(a, t)
    wanted = tuple((a, swap.get(w, w)) for a, w in arms)
    if wanted in index:
        return index[wanted]
    for w in ("DOUBLE", "HEAVY", "SINGLE", "LIGHT"):   # uniform weight
        uniform = tuple((a, w) for a, _ in arms)
        if uniform in index:
            return index[uniform]
    return None


def nfkc_lookalike(ch, targets):
    n = unicodedata.normalize("NFKC", ch)
    if len(n) == 1 and 0x21 <= ord(n) <= 0x7E:
        n = chr(ord(n) - 0x21 + 0xFF01)          # ASCII as its full-width form
    if len(n) == 1 and n != ch and n in targets:
        return n
    return None


def build_table(codes, chars, fixed_none, convert, target_enc):
    """One entry per code: the target code of convert(character), or NONE."""
    table = []
    for code in codes:
        ch = chars.get(code)
        target = None if ch is None or fixed_none(code) else convert(ch)
        table.append(target_enc[target] if target else NONE)
    return table


def main():
    b5_codes = [(a << 8) | b for a in B5_LEADS for b in B5_TRAILS]
    gb_codes = [(a << 8) | b for a in GB_LEADS for b in GB_TRAILS]
    assert len(b5_codes) == 14758 and len(gb_codes) == 8178
    b5 = decode_all(b5_codes, "CP950")
    gb = decode_all(gb_codes, "EUC-CN")

    gb_enc = {}
    for code, ch in gb.items():
        gb_enc.setdefault(ch, code)
    b5_enc = {}
    for code, ch in sorted(b5.items()):
        b5_enc[ch] = code                        # the higher code wins

    var = read_unihan("Unihan_Variants.txt.bz2", ("kSimplifiedVariant", "kTraditionalVariant"))
    simp = {k: unihan_chars(v) for k, v in var["kSimplifiedVariant"].items()}
    trad = {k: unihan_chars(v) for k, v in var["kTraditionalVariant"].items()}
    freq = {k: int(v[0]) for k, v in
            read_unihan("Unihan_DictionaryLikeData.txt.bz2", ("kFrequency",))["kFrequency"].items()}

    to_heavy = {"DOUBLE": "HEAVY", "SINGLE": "LIGHT"}
    to_double = {"HEAVY": "DOUBLE", "LIGHT": "SINGLE"}

    def b5_fixed_none(code):
        a, b = code >> 8, code & 0xFF
        return code == 0xA140 or (a == 0xA3 and 0xC0 <= b <= 0xFE) or a in (0xC7, 0xC8) or a >= 0xFA

    def to_gb(t):
        if t in HAND_B5_TO_GB:
            return HAND_B5_TO_GB[t]
        if t in gb_enc:
            return t
        for s in simp.get(t, []):
            if s in gb_enc:
                return s
        return box_lookalike(t, gb_enc, to_heavy) or nfkc_lookalike(t, gb_enc)

    big5_to_gb = build_table(b5_codes, b5, b5_fixed_none, to_gb, gb_enc)

    def rank(t, order):
        level1 = 0xA440 <= b5_enc[t] <= 0xC67E
        return (not level1, freq.get(t, 9), order)

    def to_b5(s):
        if s in HAND_GB_TO_B5:
            return HAND_GB_TO_B5[s]
        cands = [t for t in trad.get(s, []) if t != s and t in b5_enc]
        if cands:
            return min(cands, key=lambda t: rank(t, cands.index(t)))
        if s in b5_enc:
            return s
        return box_lookalike(s, b5_enc, to_double) or nfkc_lookalike(s, b5_enc)

    def gb_fixed_none(code):
        a = code >> 8
        return code == 0xA1A1 or a == 0xA7 or 0xAA <= a <= 0xAF

    gb_to_big5 = build_table(gb_codes, gb, gb_fixed_none, to_b5, b5_enc)

    for entry in big5_to_gb:
        assert entry == NONE or entry in gb
    for entry in gb_to_big5:
        assert entry == NONE or entry in b5

    out = sys.stdout
    out.write("// Generated by tools/gen_cv_code_tables.py -- do not edit by hand.\n")
    out.write("// Big5 (CP950) <-> GB2312 code tables; 0x2020 marks \"no counterpart\".\n\n")
    out.write('#include "charset/cv_code.h"\n\nnamespace qel {\n')
    for name, size, table in (("Big5ToGBTable", "kBig5TableSize", big5_to_gb),
                              ("GBToBig5Table", "kGBTableSize", gb_to_big5)):
        out.write(f"\n// {table.count(NONE)} of {len(table)} entries are 0x2020.\n")
        out.write(f"const std::array<std::uint16_t, {size}> {name} = {{\n")
        for i in range(0, len(table), 12):
            out.write("    " + ", ".join(f"0x{v:04X}" for v in table[i:i + 12]) + ",\n")
        out.write("};\n")
    out.write("\n}  // namespace qel\n")
    print(f"Big5ToGBTable: {big5_to_gb.count(NONE)} of {len(big5_to_gb)} are 0x2020; "
          f"GBToBig5Table: {gb_to_big5.count(NONE)} of {len(gb_to_big5)}", file=sys.stderr)


if __name__ == "__main__":
    main()
