import itertools
import subprocess

import pytest

from support import Emulator, closed_port, playbook_env, write_inventory

# The playbook tests' emulators take 127.0.0.80 to 127.0.0.119, each on a
# free port, so runs beside each other do not collide.
_addresses = itertools.cycle('127.0.0.%d' % n for n in range(80, 120))


class Sites:
    """Emulated terminals of named sites and the inventory that lists them."""

    def __init__(self, workdir):
        self.workdir = workdir
        self.emulators = {}
        self.inventory = None

    def start(self, layout):
        """LAYOUT: {site: [terminal, ...]}, a terminal being {'faults': [...], 'store': 'NAME=VALUE lines',
        'serial': True for a pseudo-terminal instead of TCP} or None for an address where nothing answers."""
        targets = {}
        for site, terminals in layout.items():
            self.emulators[site] = []
            targets[site] = []
            for n, terminal in enumerate(terminals):
                address = next(_addresses)
                if terminal is None:
                    targets[site].append({'tcp': closed_port(address)})
                    continue
                store = self.workdir / ('%s-%d.txt' % (site, n))
                if 'store' in terminal:
                    store.write_text(terminal['store'])
                pty = self.workdir / ('%s-%d-tty' % (site, n)) if terminal.get('serial') else None
                emulator = Emulator(address, store, terminal.get('faults', ()), pty=pty)
                self.emulators[site].append(emulator)
                targets[site].append(emulator.target)
        self.inventory = write_inventory(self.workdir / 'inventory.yml', targets)
        return self

    def each(self):
        """(site, emulator) of every emulator started."""
        return [(site, e) for site, emulators in self.emulators.items() for e in emulators]

    def all(self):
        return [e for _, e in self.each()]

    def stop(self):
        for emulator in self.all():
            emulator.stop()


@pytest.fixture
def sites(tmp_path):
    started = Sites(tmp_path)
    yield started
    started.stop()


@pytest.fixture
def vault(tmp_path):
    """A vault password file and a vars file whose modem_password is vault-encrypted."""
    password = 'Vq7-terminal-PW-31e9'
    key_file = tmp_path / 'vault-key'
    key_file.write_text('test-vault-key\n')
    encrypted = subprocess.run(
        ['ansible-vault', 'encrypt_string', '--vault-password-file', str(key_file), '--name', 'modem_password',
         password], capture_output=True, text=True, check=True, cwd=tmp_path, env=playbook_env(tmp_path)).stdout
    assert password not in encrypted
    secrets = tmp_path / 'secrets.yml'
    secrets.write_text(encrypted)
    return {'password': password, 'args': ['-e', '@' + str(secrets), '--vault-password-file', str(key_file)]}
