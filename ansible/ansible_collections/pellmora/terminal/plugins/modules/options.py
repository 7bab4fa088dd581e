#!/usr/bin/python
# The work is done by the action plugin of the same name on the controller;
# this file documents the module.

DOCUMENTATION = r'''
module: options
short_description: Bring option values to Pellmora terminals
description:
  - Writes C(NAME=VALUE) options to one or more terminals with C(pellmora-cli write) on the managed host, which reads
    every line back. A line the terminal did not take, or read back different, fails the task.
  - A terminal that already holds a value is not written again, so the task reports C(changed) only when a line was
    (in check mode, would be) written.
  - Check mode (C(--check)) reads the terminals and writes nothing. Diff mode (C(--diff)) shows each changed line's
    value before and after, secret values masked.
version_added: 0.1.0
extends_documentation_fragment:
  - pellmora.terminal.target
options:
  options:
    description:
      - The options to set, name to value. A string or an integer value is taken as text, exactly as given. Quote
        values such as C("0010") that YAML would read as a number.
      - Refused before anything runs are other values (booleans, lists, null), a name holding C(=) or starting with
        C(#), and a name or value holding a carriage return, a line feed or a NUL byte.
      - The lines reach pellmora-cli on its standard input, never on its command line.
    type: dict
    required: true
attributes:
  check_mode:
    support: full
  diff_mode:
    support: full
author:
  - Pellmora developers
'''

EXAMPLES = r'''
- name: Set the modem of the hall terminal
  pellmora.terminal.options:
    tcp: 192.168.1.201
    cli: /usr/bin/pellmora-cli
    options:
      "~MODEM": 2
      APN: site.example
      ModemUserName: hallb
      ModemPassword: s3cret  # better from Ansible Vault, as "{{ modem_password }}"
      ModemDialNumber: "*99#"

- name: The same profile on every terminal of a site, from a Windows site PC
  pellmora.terminal.options:
    cli: C:\Pellmora\pellmora-cli.exe
    terminals:
      - tcp: 192.168.1.201
      - tcp: 192.168.1.202:4370
      - serial: COM3
        device_id: 2
    timeout: 1500
    options:
      APN: site.example
  register: written

- name: See what would change, without writing
  pellmora.terminal.options:
    serial: /dev/ttyUSB0
    options:
      APN: site.example
  check_mode: true
  diff: true
'''

RETURN = r'''
changed:
  description: Whether a line was written to a terminal (in check mode, would be).
  returned: always
  type: bool
rc:
  description:
    - The highest exit status of the task's pellmora-cli runs (0 when every line was accepted and verified; see the
      cli's exit statuses). 1 when pellmora-cli could not be run at all.
  returned: always
  type: int
  sample: 0
terminals:
  description:
    - One entry per terminal, in order, as pellmora-cli reports it, plus the run's C(rc).
    - When the run printed no valid JSON document, the entry names the terminal as given, with result C(failed) and
      the reason in C(error).
  returned: always
  type: list
  elements: dict
  contains:
    device:
      description: The terminal, as the cli names it.
      type: str
      sample: 192.168.1.201:4370
    result:
      description: C(ok), C(connection-failed), C(verification-failed), C(stopped), or C(failed) when no document came.
      type: str
    changed:
      description: Whether a line was (would be) written to this terminal.
      type: bool
    error:
      description: What failed, naming options only.
      type: str
    lines:
      description:
        - One per option, with C(name), C(result) (C(verified), C(mismatch), C(not-verified), C(refused),
          C(not-written); in check mode C(unchanged), C(would-change), C(not-read)) and C(changed), C(error) when
          the line failed, in diff mode C(before) and C(after) for a changed line (C(before) null when the terminal
          did not hold the option). Secret values are C(********).
      type: list
      elements: dict
    rc:
      description: The exit status of this terminal's run.
      type: int
diff:
  description:
    - In diff mode, one entry per terminal that changed, with the changed lines' values before and after as
      C(NAME=VALUE) lines. An option the terminal did not hold has no line before. A changed line that reads the same
      on both sides, as a secret does once masked (C(********)), gets " (changed)" at the end of its after line.
  returned: diff mode
  type: list
  elements: dict
msg:
  description: When the task failed, what pellmora-cli said on its error output, naming the terminals and options.
  returned: failure
  type: str
'''
