#!/usr/bin/env python3
"""Makes the manual pages of one program, in every language its source holds, from one source.

usage: make_man.py SOURCE CHANGELOG VERSION OUTDIR

SOURCE is a small text form (see zunta.man beside this script):

    # a comment line
    program: zunta-tool          the program's name, the page's name
    section: 1
    [en]                         the pages follow, one per language tag
    title: what the program is   the NAME line
    synopsis: **zunta-tool** *GROUP* ...     one line of the synopsis each
    == DESCRIPTION               a section
    A paragraph; a blank line ends it.
    + **--help**                 a tagged paragraph: the term, then its text indented by two
      text of the term
    - a bullet item              its text may go on indented by two

In texts, **bold** and *italic* mark words and \\* is an asterisk; every other character stands
for itself (the backslash, a leading dot and the hyphen are escaped for roff). The page's date is the date of the
changelog's latest entry, so that the same sources always give the same pages. Each page is
written gzipped at the highest level without a name or time in its header, as Debian wants:
OUTDIR/man1/NAME.1.gz for English, OUTDIR/LANG/man1/NAME.1.gz for the others.
"""

import email.utils
import gzip
import pathlib
import re
import sys

# The manual's name in the page header, by language.
MANUALS = {"en": "User Commands", "ru": "Пользовательские команды"}
# The headings of the two sections every page opens with.
NAME_HEADS = {"en": "NAME", "ru": "ИМЯ"}
SYNOPSIS_HEADS = {"en": "SYNOPSIS", "ru": "ОБЗОР"}


class SourceError(Exception):
    pass


def escape(text):
    """Plain text for roff: backslashes and hyphens escaped, a leading control character made
    harmless; then **bold** and *italic* turned into font changes."""
    text = text.replace("\\*", "\0")
    text = text.replace("\\", "\\e").replace("-", "\\-")
    text = re.sub(r"\*\*(.+?)\*\*", r"\\fB\1\\fR", text)
    text = re.sub(r"\*(.+?)\*", r"\\fI\1\\fR", text)
    text = text.replace("\0", "*")
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def changelog_date(path):
    """The date of the latest changelog entry as YYYY-MM-DD."""
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        match = re.match(r"^ -- .+ <[^>]+>  (.+)$", line)
        if match:
            stamp = email.utils.parsedate_to_datetime(match.group(1))
            return stamp.strftime("%Y-%m-%d")
    raise SourceError(f"{path}: no trailer line with a date")


def parse(path):
    """The program's name, its section and its pages: {language: [lines of the source]}."""
    program = section = None
    pages = {}
    current = None
    for number, line in enumerate(pathlib.Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("#"):
            continue
        tag = re.fullmatch(r"\[([a-z]{2})\]", line.strip())
        if tag:
            current = pages.setdefault(tag.group(1), [])
            continue
        if current is None:
            if not line.strip():
                continue
            key, _, value = line.partition(":")
            if key == "program":
                program = value.strip()
            elif key == "section":
                section = value.strip()
            else:
                raise SourceError(f"{path}:{number}: '{line}' before the first language tag")
            continue
        current.append((number, line))
    if not program or not section or not pages:
        raise SourceError(f"{path}: program, section and at least one page are needed")
    return program, section, pages


def render(path, program, section, language, lines, date, version):
    """One page in roff."""
    if language not in MANUALS:
        raise SourceError(f"{path}: no manual name for the language '{language}'")
    out = [
        f'.TH {program.upper()} {section} "{date}" "ZUNTA {version}" "{MANUALS[language]}"',
    ]
    title = None
    synopsis = []
    body = []
    for number, line in lines:
        if line.startswith("title:"):
            title = line.partition(":")[2].strip()
        elif line.startswith("synopsis:"):
            synopsis.append(line.partition(":")[2].strip())
        else:
            body.append((number, line))
    if not title or not synopsis:
        raise SourceError(f"{path}: the '{language}' page needs a title and a synopsis")
    out += [f".SH {NAME_HEADS[language]}", f"{escape(program)} \\- {escape(title)}"]
    out += [f".SH {SYNOPSIS_HEADS[language]}"]
    for k, line in enumerate(synopsis):
        if k > 0:
            out.append(".br")
        out.append(escape(line))

    # Paragraph state: whether text is running, and what opens the next line of text.
    running = False
    pending = None
    for number, line in body:
        if line.startswith("== "):
            out.append(f".SH {escape(line[3:].strip())}")
            running, pending = False, None
        elif not line.strip():
            running, pending = False, None
        elif line.startswith("+ "):
            out += [".TP", escape(line[2:].strip())]
            running, pending = True, None
        elif line.startswith("- "):
            out += [".IP \\(bu 2", escape(line[2:].strip())]
            running, pending = True, None
        elif line.startswith("  "):
            if not running:
                raise SourceError(f"{path}:{number}: an indented line outside a term or item")
            out.append(escape(line.strip()))
        else:
            if not running:
                pending = ".PP"
            if pending:
                out.append(pending)
                pending = None
            out.append(escape(line.strip()))
            running = True
    # A paragraph right after a heading needs no .PP of its own.
    cleaned = []
    for line in out:
        if line == ".PP" and cleaned and cleaned[-1].startswith(".SH"):
            continue
        cleaned.append(line)
    return "\n".join(cleaned) + "\n"


def write_gzipped(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as out:
            out.write(text.encode("utf-8"))


def main(argv):
    if len(argv) != 5:
        print(__doc__.splitlines()[2], file=sys.stderr)
        return 2
    source, changelog, version, outdir = argv[1:]
    try:
        program, section, pages = parse(source)
        date = changelog_date(changelog)
        for language, lines in pages.items():
            text = render(source, program, section, language, lines, date, version)
            folder = pathlib.Path(outdir) if language == "en" else pathlib.Path(outdir) / language
            write_gzipped(folder / f"man{section}" / f"{program}.{section}.gz", text)
    except (SourceError, OSError, ValueError) as error:
        print(f"make_man.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
