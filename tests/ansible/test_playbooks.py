"""pellmora.terminal against emulated terminals of two sites, through ansible-playbook."""
import json
import subprocess

import pytest

from support import bin_dir, run_playbook, task_results

SETTINGS = 'Site settings'
RESTART = 'Restart the terminals'
OLD_PASSWORD = 'Old-terminal-PW-5c2a'


def expected_store(site, password):
    return {'APN': 'site.example', 'ModemUserName': site, 'ModemPassword': password, 'ModemDialNumber': '*99#'}


def mark_log(emulator):
    """Makes the emulator log a read of `LogMark` and returns its log up to that line: every
    command an earlier run sent is logged before it."""
    before = len(emulator.log())
    target = ['--serial', emulator.target['serial']] if 'serial' in emulator.target else ['--tcp', emulator.tcp]
    subprocess.run([str(bin_dir() / 'pellmora-cli'), *target, 'read', 'LogMark'], capture_output=True)
    emulator.wait_for('read LogMark', after=before)
    return emulator.log()


def test_first_run_changes_and_restarts_second_run_changes_nothing(sites, tmp_path, vault):
    sites.start({'site_a': [{}, {}], 'site_b': [{}, {'serial': True}]})

    first = run_playbook(tmp_path, 'site.yml', sites.inventory, *vault['args'])
    assert first.returncode == 0, first.stdout + first.stderr
    for site, result in task_results(first.doc, SETTINGS).items():
        assert result['changed'] is True
        assert result['rc'] == 0
        assert [t['changed'] for t in result['terminals']] == [True, True]
        assert [t['device'] for t in result['terminals']] == [e.device for e in sites.emulators[site]]
    assert set(task_results(first.doc, RESTART)) == {'site_a', 'site_b'}
    for site, emulator in sites.each():
        assert emulator.dump() == expected_store(site, vault['password'])
        emulator.wait_for('restart: done')

    logs = {e.device: len(mark_log(e)) for e in sites.all()}
    second = run_playbook(tmp_path, 'site.yml', sites.inventory, *vault['args'])
    assert second.returncode == 0, second.stdout + second.stderr
    for result in task_results(second.doc, SETTINGS).values():
        assert result['changed'] is False
        assert [t['changed'] for t in result['terminals']] == [False, False]
    assert task_results(second.doc, RESTART) == {}
    for site, emulator in sites.each():
        assert not [line for line in mark_log(emulator)[logs[emulator.device]:] if 'restart' in line]
        assert emulator.dump() == expected_store(site, vault['password'])


def test_check_and_diff_show_the_change_never_the_password(sites, tmp_path, vault):
    held = 'APN=old.example\nModemUserName=%s\nModemPassword=' + OLD_PASSWORD + '\n'
    sites.start({site: [{'store': held % site}, {'store': held % site}] for site in ('site_a', 'site_b')})
    stores = {e.store: e.store.read_bytes() for e in sites.all()}

    check = run_playbook(tmp_path, 'site.yml', sites.inventory, '--check', '--diff', *vault['args'])
    assert check.returncode == 0, check.stdout + check.stderr
    assert {e.store: e.store.read_bytes() for e in sites.all()} == stores
    for site, result in task_results(check.doc, SETTINGS).items():
        assert result['changed'] is True
        devices = [e.device for e in sites.emulators[site]]
        assert [t['changed'] for t in result['terminals']] == [True, True]
        assert [(d['before_header'], d['after_header']) for d in result['diff']] == [(d, d) for d in devices]
        # The password changes: its masked line must not read the same on both sides.
        for diff in result['diff']:
            assert diff['before'] == 'APN=old.example\nModemPassword=********\n'
            assert diff['after'] == 'APN=site.example\nModemPassword=******** (changed)\nModemDialNumber=*99#\n'
    # The handler says it would restart, and sends nothing.
    assert {host: r['changed'] for host, r in task_results(check.doc, RESTART).items()} == {'site_a': True, 'site_b': True}
    for emulator in sites.all():
        assert not [line for line in mark_log(emulator) if 'restart' in line]

    # A real run, as verbose as Ansible gets, with the screen output a person
    # reads, through a cli that records the command lines it is started with
    # (what the site PC's process list shows).
    argv_log = tmp_path / 'cli-argv.txt'
    recording_cli = tmp_path / 'recording-cli'
    recording_cli.write_text('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\nexec "%s" "$@"\n' % (argv_log, bin_dir() / 'pellmora-cli'))
    recording_cli.chmod(0o700)
    real = run_playbook(tmp_path, 'site.yml', sites.inventory, '--diff', '-vvv', *vault['args'],
                        extra_vars={'pellmora_cli': str(recording_cli)}, callback='ansible.builtin.default')
    assert real.returncode == 0, real.stdout + real.stderr
    assert 'ModemPassword=******** (changed)' in real.stdout
    writes = sorted(line for line in argv_log.read_text().splitlines() if ' write ' in line)
    assert writes == sorted('--tcp=%s write --json --file - --diff' % e.tcp for e in sites.all())
    for output in (check.stdout, check.stderr, real.stdout, real.stderr, argv_log.read_text()):
        assert vault['password'] not in output
        assert OLD_PASSWORD not in output
    for emulator in sites.all():
        assert emulator.dump()['ModemPassword'] == vault['password']


# A terminal that fails takes its own host (a list of terminals) or its own
# item (a loop) down; every other terminal is still configured.
FAILURES = [
    pytest.param('site.yml', None, 'can not connect', id='terminal-not-answering'),
    pytest.param('site.yml', {'faults': ['--misstore', 'ModemDialNumber=*99##']}, 'ModemDialNumber',
                 id='read-back-mismatch'),
    pytest.param('site_loop.yml', None, 'can not connect', id='loop-item-not-answering'),
]


@pytest.mark.parametrize('playbook,bad,message', FAILURES)
def test_a_failing_terminal_fails_its_host_or_item_only(sites, tmp_path, vault, playbook, bad, message):
    sites.start({'site_a': [{}, bad, {}], 'site_b': [{}]})

    run = run_playbook(tmp_path, playbook, sites.inventory, *vault['args'])
    assert run.returncode != 0
    results = task_results(run.doc, SETTINGS)
    assert not results['site_b'].get('failed')
    if playbook == 'site_loop.yml':
        assert [bool(item.get('failed')) for item in results['site_a']['results']] == [False, True, False]
        assert message in json.dumps(results['site_a']['results'][1]['msg'])
    else:
        assert results['site_a']['failed'] is True
        assert results['site_a']['rc'] != 0
        assert message in json.dumps(results['site_a']['msg'])
        assert [t['changed'] for t in results['site_a']['terminals']][::2] == [True, True]
        assert set(task_results(run.doc, RESTART)) == {'site_b'}
    failing = sites.emulators['site_a'][1] if bad is not None else None
    for site, emulator in sites.each():
        if emulator is not failing:
            assert emulator.dump() == expected_store(site, vault['password'])
    assert vault['password'] not in run.stdout + run.stderr


@pytest.mark.parametrize('show_secrets,shown', [(False, '********'), (True, OLD_PASSWORD)])
def test_options_info_returns_what_the_terminals_hold(sites, tmp_path, show_secrets, shown):
    held = {'site_a': 'APN=a.example\nModemUserName=hall-%d\nModemPassword=' + OLD_PASSWORD + '\n',
            'site_b': 'APN=b.example\nModemUserName=yard-%d\nModemPassword=' + OLD_PASSWORD + '\n'}
    sites.start({site: [{'store': text % 0}, {'store': text % 1}] for site, text in held.items()})
    results_dir = tmp_path / 'results'
    results_dir.mkdir()

    run = run_playbook(tmp_path, 'info.yml', sites.inventory,
                       extra_vars={'show_secrets': show_secrets, 'results_dir': str(results_dir)})
    assert run.returncode == 0, run.stdout + run.stderr
    assert OLD_PASSWORD not in run.stdout + run.stderr
    for site, emulators in sites.emulators.items():
        saved = json.loads((results_dir / (site + '.json')).read_text())
        assert saved['site']['changed'] is False
        expected = [dict(e.dump(), ModemPassword=shown) for e in emulators]
        assert [t['device'] for t in saved['site']['terminals']] == [e.device for e in emulators]
        assert [t['options'] for t in saved['site']['terminals']] == expected
        assert saved['first']['options'] == {'APN': expected[0]['APN'], 'ModemPassword': shown}


def test_options_info_fails_on_an_option_not_held(sites, tmp_path):
    sites.start({'site_a': [{'store': 'APN=a.example\nModemUserName=u\n'}]})
    results_dir = tmp_path / 'results'
    results_dir.mkdir()

    run = run_playbook(tmp_path, 'info.yml', sites.inventory,
                       extra_vars={'show_secrets': False, 'results_dir': str(results_dir)})
    assert run.returncode != 0
    result = task_results(run.doc, 'Site terminals')['site_a']
    assert result['failed'] is True
    assert result['rc'] == 4
    assert 'ModemPassword' in json.dumps(result['msg'])
