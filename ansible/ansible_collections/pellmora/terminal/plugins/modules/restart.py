#!/usr/bin/python
# The work is done by the action plugin of the same name on the controller;
# this file documents the module.

DOCUMENTATION = r'''
module: restart
short_description: Restart Pellmora terminals
description:
  - Asks one or more terminals to restart with C(pellmora-cli restart) on the managed host, for instance as the
    handler of a task that changed their options.
  - In check mode nothing is sent and the task reports C(changed), since it would restart.
version_added: 0.1.0
extends_documentation_fragment:
  - pellmora.terminal.target
attributes:
  check_mode:
    support: full
  diff_mode:
    support: none
author:
  - Pellmora developers
'''

EXAMPLES = r'''
- name: Set the APN, and restart the terminal when it changed
  pellmora.terminal.options:
    tcp: 192.168.1.201
    options:
      APN: site.example
  notify: Restart the terminal

# In the play's handlers
- name: Restart the terminal
  pellmora.terminal.restart:
    tcp: 192.168.1.201
'''

RETURN = r'''
changed:
  description: Whether a restart was requested (in check mode, always true).
  returned: always
  type: bool
rc:
  description: The highest exit status of the task's pellmora-cli runs.
  returned: when not in check mode
  type: int
terminals:
  description: One entry per terminal, in order, as pellmora-cli reports it, plus the run's C(rc).
  returned: when not in check mode
  type: list
  elements: dict
msg:
  description: When the task failed, what pellmora-cli said on its error output.
  returned: failure or check mode
  type: str
'''
