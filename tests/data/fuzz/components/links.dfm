object Form1: TForm
  Caption = 'Links'
  ClientHeight = 90
  ClientWidth = 200
  object A: TKestroProgress
    Left = 4
    Top = 4
    Width = 120
    Height = 20
    Position = 30
    Prototype = B
  end
  object B: TKestroProgress
    Left = 4
    Top = 30
    Width = 120
    Height = 20
    Prototype = A
    ShowText = False
  end
  object C: TKestroAniProgress
    Left = 4
    Top = 56
    Width = 150
    Height = 16
    RoundValue = 6
    Prototype = D
  end
  object D: TKestroAniProgress
    Left = 160
    Top = 56
    Width = 30
    Height = 16
    Position = 12
  end
  object Label1: TLabel
    Left = 130
    Top = 4
    Caption = 'Tab'
  end
  object CheckBox1: TCheckBox
    Left = 130
    Top = 20
    Width = 60
    Height = 17
    Caption = 'Box'
    TabOrder = 0
  end
end
