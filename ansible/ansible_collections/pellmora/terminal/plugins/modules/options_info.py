#!/usr/bin/python
# The work is done by the action plugin of the same name on the controller;
# this file documents the module.

DOCUMENTATION = r'''
module: options_info
short_description: Read option values from Pellmora terminals
description:
  - Reads the named options from one or more terminals with C(pellmora-cli read) on the managed host, in one exchange
    per terminal. Nothing is written, so it runs in check mode too.
  - An option the terminal does not hold, or did not answer whole, fails the task with the cli's message; the values
    read whole are returned all the same.
version_added: 0.1.0
extends_documentation_fragment:
  - pellmora.terminal.target
options:
  names:
    description:
      - The option names to read, in order. A name holding C(=) or starting with C(#) is refused.
    type: list
    elements: str
    required: true
  show_secrets:
    description:
      - Return the values of secret options (C(ModemPassword), C(WPAPSK), C(Key1Str) to C(Key4Str)) as read. They are
        C(********) otherwise.
      - With C(true) the result is marked no_log, so Ansible shows it nowhere and logs it nowhere, but a registered
        variable holds the values.
    type: bool
    default: false
attributes:
  check_mode:
    support: full
  diff_mode:
    support: none
author:
  - Pellmora developers
'''

EXAMPLES = r'''
- name: Read the modem settings of the hall terminal
  pellmora.terminal.options_info:
    tcp: 192.168.1.201
    names: [APN, ModemUserName, ModemPassword]
  register: modem

- name: Show the APN
  ansible.builtin.debug:
    msg: "{{ modem.options.APN }}"

- name: Read two terminals of a site
  pellmora.terminal.options_info:
    terminals:
      - tcp: 192.168.1.201
      - serial: /dev/ttyUSB0
    names: [APN]
  register: site
'''

RETURN = r'''
changed:
  description: Always false.
  returned: always
  type: bool
options:
  description: The options read whole, name to value. Secret values are C(********) unless I(show_secrets).
  returned: when one terminal is given by I(tcp) or I(serial)
  type: dict
  sample: {"APN": "site.example", "ModemPassword": "********"}
terminals:
  description: One entry per terminal of I(terminals), in order, with C(device) (as the cli names it) and C(options).
  returned: when I(terminals) is given
  type: list
  elements: dict
rc:
  description: The highest exit status of the task's pellmora-cli runs; 4 when an option was not read whole.
  returned: always
  type: int
msg:
  description: When the task failed, what pellmora-cli said on its error output, naming the terminals and options.
  returned: failure
  type: str
'''
