#!/usr/bin/env python3
"""Writes docs/messages.md, the message reference, from include/lattice_defs.h.

Every LCM_ message with its wParam, lParam and result comes from the header's own comments
("wParam; lParam -> result. remarks"), grouped as the header groups them; the notification codes
likewise. With --check it compares instead of writing and fails when the reference is stale.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
HEADER = ROOT / 'include' / 'lattice_defs.h'
OUT = ROOT / 'docs' / 'messages.md'

DEFINE = re.compile(r'#define\s+(LCM_\w+)\s+\(LCM_BASE\s*\+\s*(\d+)\)\s*/\*\s*(.*?)\s*\*/')
NOTIFY = re.compile(r'#define\s+(LCN_\w+)\s+(\d+)\s*/\*\s*(.*?)\s*\*/')
GROUP = re.compile(r'^/\*\s*([^*].*?)\s*\*/\s*$')


def cell(text):
    return text.replace('|', '\\|').strip()


def split_comment(comment):
    """'wParam; lParam -> result. remarks' -> (wParam, lParam, result)."""
    args, arrow, result = comment.partition('->')
    if not arrow:
        return ('', '', comment)
    w, semi, l = args.partition(';')
    if not semi:
        w, l = args, ''
    return (w.strip(), l.strip(), result.strip())


def generate():
    lines = HEADER.read_text().splitlines()
    out = ['# Message reference', '',
           'Generated from `include/lattice_defs.h` by `tools/gen_message_reference.py`; the test',
           'command checks that it is current. Message n is `WM_USER + n` (`LCM_BASE` equals',
           '`WM_USER`). Results are signed 32-bit values; negative results are the `LCERR_` errors.',
           '"-" means the parameter is not used.', '']
    in_messages = in_notify = False
    group = None
    pending = []
    # Continuation lines of a define's comment are folded into it.
    joined = []
    for line in lines:
        if joined and joined[-1].startswith('#define') and '/*' in joined[-1] and '*/' not in joined[-1]:
            joined[-1] += ' ' + line.strip()
        else:
            joined.append(line)
    for line in joined:
        if 'Control messages LCM_' in line:
            in_messages, in_notify = True, False
            continue
        if 'Notification codes LCN_' in line:
            in_messages, in_notify = False, True
            flush(out, group, pending)
            group, pending = None, []
            out += ['## Notifications', '',
                    'Sent to the parent as `WM_COMMAND`: `HIWORD(wParam)` = code, `LOWORD(wParam)` =',
                    'control id, `lParam` = control window. The context is read with `LCM_GETNOTIFYROW`,',
                    '`LCM_GETNOTIFYCOL`, `LCM_GETNOTIFYHIT` and `LCM_GETKEYCODE`; the parent answers',
                    'with `LCM_SETNOTIFYRESULT` (a non-zero answer vetoes where marked "veto").', '',
                    '| Code | Name | When |', '|---|---|---|']
            continue
        if in_messages:
            if line.startswith('/* ----') or 'LATTICE_MSG_FIRST' in line:
                if 'LATTICE_MSG_FIRST' in line or 'Editor window messages' in line:
                    flush(out, group, pending)
                    in_messages = False
                continue
            g = GROUP.match(line)
            if g and not line.startswith('#'):
                if 'not used' in g.group(1):
                    continue  # a gap in the numbering, not a new group
                flush(out, group, pending)
                group, pending = g.group(1), []
                continue
            m = DEFINE.search(line)
            if m:
                pending.append((m.group(1), int(m.group(2)), m.group(3)))
        elif in_notify:
            if line.startswith('#define LATTICE_NOTIFY_FIRST'):
                in_notify = False
                out.append('')
                continue
            m = NOTIFY.search(line)
            if m:
                out.append(f'| {m.group(2)} | `{m.group(1)}` | {cell(m.group(3))} |')
    return '\n'.join(out).rstrip() + '\n'


def flush(out, group, pending):
    if not pending:
        return
    out += [f'## {group or "Messages"}', '', '| n | Message | wParam | lParam | Result |',
            '|---|---|---|---|---|']
    for name, n, comment in pending:
        w, l, r = split_comment(comment)
        out.append(f'| {n} | `{name}` | {cell(w)} | {cell(l)} | {cell(r)} |')
    out.append('')


def main():
    text = generate()
    if '--check' in sys.argv:
        if not OUT.exists() or OUT.read_text() != text:
            print(f'{OUT.relative_to(ROOT)} is stale: run tools/gen_message_reference.py')
            return 1
        count = text.count('| `LCM_')
        print(f'message reference current ({count} messages)')
        return 0
    OUT.write_text(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
